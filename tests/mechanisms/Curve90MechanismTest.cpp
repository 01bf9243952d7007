/*
 * Checks that a curve turns a quarter for each press and is passable only when its heading, cut to
 * whole degrees, equals its pass-through angle. The fixture adds the curve, sends presses and
 * counts state events; time must be run on before a turn's result can be read.
 */
#include <gtest/gtest.h>

#include "tests/mechanisms/MechanismFixture.h"

namespace rw::test {
namespace {

class Curve90MechanismTest : public MechanismFixture {
protected:
    float Heading() const { return curve->pivot->localEulerAngles().y; }

    // Set by each test from AddCurve; Heading() needs it set.
    Curve90Mechanism* curve = nullptr;
};

TEST_F(Curve90MechanismTest, NeverMakesTheCarWait) {
    curve = &AddCurve(90.0f, 0);
    // The heading of 90 does not match the angle of 0, yet neither wait below applies.
    EXPECT_FALSE(curve->IsPassable());
    EXPECT_FALSE(curve->IsWaitingBeforeMechanism());
    EXPECT_FALSE(curve->IsWaitingOnMiddle());
}

// 270 + 90 is 360, which must read back as 0 and pass; not before the turn has ended.
TEST_F(Curve90MechanismTest, AQuarterTurnFrom270ReadsZeroAndPasses) {
    curve = &AddCurve(270.0f, 0);
    Press();
    // The turn must end between 0.45 s and 0.55 s: no event before, exactly one after.
    RunSeconds(0.45f);
    EXPECT_FALSE(curve->IsPassable()) << "heading " << Heading();
    EXPECT_EQ(stateChanges, 0);
    RunSeconds(0.1f);
    EXPECT_EQ(stateChanges, 1);
    EXPECT_EQ(curve->pivot->localEulerAngles(), Vector3::Zero());
    EXPECT_TRUE(curve->IsPassable());
}

TEST_F(Curve90MechanismTest, FourPressesComeBackRoundInWholeQuarterTurns) {
    curve = &AddCurve(0.0f, 0);
    for (const float expected : {90.0f, 180.0f, 270.0f, 0.0f}) {
        Press();
        RunSeconds(0.55f);
        // Compared exactly, so a small error left by one turn would show up here instead of adding
        // up.
        EXPECT_EQ(curve->pivot->localEulerAngles(), Vector3(0.0f, expected, 0.0f));
    }
    EXPECT_EQ(stateChanges, 4);
}

struct HeadingCase {
    float heading;
    int32_t passThroughAngle;
    bool passable;
};

class CurveHeadingTest : public Curve90MechanismTest, public ::testing::WithParamInterface<HeadingCase> {};

TEST_P(CurveHeadingTest, WholeDegreesTruncatedDecide) {
    curve = &AddCurve(GetParam().heading, GetParam().passThroughAngle);
    EXPECT_EQ(curve->IsPassable(), GetParam().passable);
}

// Truncation, not rounding, decides: 89.6 becomes 89 and misses 90, 359.9 becomes 359 and misses
// 0, while 0.4 becomes 0 and passes.
INSTANTIATE_TEST_SUITE_P(ReadBacks, CurveHeadingTest,
                         ::testing::Values(HeadingCase{0.4f, 0, true}, HeadingCase{89.6f, 90, false},
                                           HeadingCase{90.0f, 90, true}, HeadingCase{359.9f, 0, false},
                                           HeadingCase{180.0f, 0, false}));

}  // namespace
}  // namespace rw::test
