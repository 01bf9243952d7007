/*
 * Checks EaseCurve::Evaluate for eight families of curves, each with an in, an out and an in-out
 * shape. The table gives one reference value per family, for ease-in at half time; the other two
 * shapes are checked against ease-in by symmetry and need no values of their own. Linear, an
 * unknown curve and times outside 0 to 1 are tested apart.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/tween/EaseCurve.h"

namespace rw {
namespace {

// One family of curves: its three shapes and the value its ease-in takes halfway.
struct Family {
    const char* name;
    Ease in;
    Ease out;
    Ease inOut;
    float inAtHalf;
};

// Quad gives 0.5 * 0.5 = 0.25 and Cubic 0.125. Back and Elastic are negative because they dip
// below the start before they rise.
const Family Families[] = {
    {"Quad", Ease::InQuad, Ease::OutQuad, Ease::InOutQuad, 0.25f},
    {"Cubic", Ease::InCubic, Ease::OutCubic, Ease::InOutCubic, 0.125f},
    {"Quart", Ease::InQuart, Ease::OutQuart, Ease::InOutQuart, 0.0625f},
    {"Sine", Ease::InSine, Ease::OutSine, Ease::InOutSine, 1.0f - std::sqrt(0.5f)},
    {"Expo", Ease::InExpo, Ease::OutExpo, Ease::InOutExpo, 1.0f / 32.0f},
    {"Back", Ease::InBack, Ease::OutBack, Ease::InOutBack, -0.0876975f},
    {"Elastic", Ease::InElastic, Ease::OutElastic, Ease::InOutElastic, -1.0f / 64.0f},
    {"Bounce", Ease::InBounce, Ease::OutBounce, Ease::InOutBounce, 0.234375f},
};

class EaseCurveTest : public ::testing::TestWithParam<Family> {};

// A tween's first and last frames write its start and end values only if every curve is exactly 0 and 1 there.
TEST_P(EaseCurveTest, EveryShapeStartsAtZeroAndEndsAtOne) {
    for (Ease ease : {GetParam().in, GetParam().out, GetParam().inOut}) {
        EXPECT_EQ(EaseCurve::Evaluate(ease, 0.0f), 0.0f) << static_cast<int>(ease);
        EXPECT_EQ(EaseCurve::Evaluate(ease, 1.0f), 1.0f) << static_cast<int>(ease);
    }
}

TEST_P(EaseCurveTest, OutMirrorsInAndInOutJoinsTheirHalves) {
    const Family& family = GetParam();
    EXPECT_NEAR(EaseCurve::Evaluate(family.in, 0.5f), family.inAtHalf, 1e-5f);
    // For Quad at t 0.2, ease-in is 0.04. Ease-out at 0.8 must then be 0.96, and in-out must be
    // 0.02 at 0.1 and 0.98 at 0.9.
    for (float t = 0.05f; t < 1.0f; t += 0.05f) {
        const float in = EaseCurve::Evaluate(family.in, t);
        EXPECT_NEAR(EaseCurve::Evaluate(family.out, 1.0f - t), 1.0f - in, 1e-5f) << "t " << t;
        EXPECT_NEAR(EaseCurve::Evaluate(family.inOut, t * 0.5f), in * 0.5f, 1e-5f) << "t " << t;
        EXPECT_NEAR(EaseCurve::Evaluate(family.inOut, 1.0f - t * 0.5f), 1.0f - in * 0.5f, 1e-5f) << "t " << t;
    }
    // The two halves meet here, so a jump between them would show.
    EXPECT_NEAR(EaseCurve::Evaluate(family.inOut, 0.5f), 0.5f, 1e-6f);
}

INSTANTIATE_TEST_SUITE_P(Families, EaseCurveTest, ::testing::ValuesIn(Families),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(EaseCurveLinearTest, LinearAndUnknownCurvesFollowTimeAndOutOfRangeTimesClamp) {
    EXPECT_FLOAT_EQ(EaseCurve::Evaluate(Ease::Linear, 0.3f), 0.3f);
    EXPECT_FLOAT_EQ(EaseCurve::Evaluate(static_cast<Ease>(99), 0.3f), 0.3f);
    // Times beyond either end give exactly the end value, even for curves that overshoot.
    EXPECT_EQ(EaseCurve::Evaluate(Ease::OutBack, -0.5f), 0.0f);
    EXPECT_EQ(EaseCurve::Evaluate(Ease::InElastic, 1.5f), 1.0f);
}

}  // namespace
}  // namespace rw
