/*
 * Checks how vehicle figures become shop-style displays: a bar's fill from 0 to 1 for speed and
 * for acceleration, and a count of stars for the group. The two bars share one case type and
 * differ in the function they call.
 */
#include <gtest/gtest.h>

#include <string>

#include "progress/VehicleStats.h"

namespace rw::test {
namespace {

struct FillCase {
    const char* name;
    float value;
    float fill;
};

class SpeedFillTest : public ::testing::TestWithParam<FillCase> {};
class AccelerationFillTest : public ::testing::TestWithParam<FillCase> {};

// The fill is linear between the ends and clamped outside them: 22.5 gives (22.5 - 10) / 25 = 0.5.
TEST_P(SpeedFillTest, FillsFromTenToThirtyFive) {
    EXPECT_NEAR(VehicleStats::SpeedFill(GetParam().value), GetParam().fill, 1e-6f);
}

// A shorter ramp is a quicker vehicle: 2 s or more is an empty bar, 2/7 s or less a full one.
TEST_P(AccelerationFillTest, FillsAsTheRampShortens) {
    // The table fits a bar linear in 1/ramp, from 0.5 to 3.5: 0.4 s gives (2.5 - 0.5) / 3 = 2/3. A
    // ramp of 0 has no finite reciprocal and must still give a full bar.
    EXPECT_NEAR(VehicleStats::AccelerationFill(GetParam().value), GetParam().fill, 1e-6f);
}

const auto Named = [](const auto& info) { return std::string(info.param.name); };

INSTANTIATE_TEST_SUITE_P(Table, SpeedFillTest,
                         ::testing::Values(FillCase{"belowTen", 4.0f, 0.0f}, FillCase{"ten", 10.0f, 0.0f},
                                           FillCase{"middle", 22.5f, 0.5f}, FillCase{"thirtyFive", 35.0f, 1.0f},
                                           FillCase{"beyond", 50.0f, 1.0f}),
                         Named);

INSTANTIATE_TEST_SUITE_P(Table, AccelerationFillTest,
                         ::testing::Values(FillCase{"slowerThanTwo", 3.0f, 0.0f}, FillCase{"two", 2.0f, 0.0f},
                                           FillCase{"pointFour", 0.4f, 2.0f / 3.0f},
                                           FillCase{"twoSevenths", 2.0f / 7.0f, 1.0f}, FillCase{"quicker", 0.1f, 1.0f},
                                           FillCase{"noRampAtAll", 0.0f, 1.0f}),
                         Named);

TEST(VehicleStatsTest, AGroupFillsOneStarMoreThanItsValue) {
    for (int group = 0; group < 5; ++group) {
        int filled = 0;
        for (size_t star = 0; star < 5; ++star) {
            // Stars count from 0, so group 0 already fills star 0.
            filled += VehicleStats::StarFilled(star, static_cast<Vehicle::VehicleGroup>(group)) ? 1 : 0;
        }
        EXPECT_EQ(filled, group + 1) << "group " << group;
    }
}

}  // namespace
}  // namespace rw::test
