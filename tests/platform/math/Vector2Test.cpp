/*
 * Checks 2D vector arithmetic: signed and unsigned angles, lengths, clamping, stepping, projection
 * and damped motion. Most checks compare one call with a hand-computed value, while the damping
 * test feeds position and velocity back in frame by frame and watches for overshoot on the way.
 */
#include "platform/math/Vector2.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/platform/math/MathPrinters.h"

namespace rw {
namespace {

class Vector2Test : public ::testing::Test {};

TEST_F(Vector2Test, SignedAngleIsCounterClockwiseFromRight) {
    struct Case {
        Vector2 from;
        Vector2 to;
        float expected;
    };
    // Opposite vectors give +180 in both directions, and a zero vector gives 0. {2, 2} lies at 45
    // degrees and {0, 5} at 90, hence 45.
    const Case cases[] = {
        {Vector2::Right(), Vector2::Up(), 90},
        {Vector2::Up(), Vector2::Right(), -90},
        {Vector2::Right(), Vector2::Left(), 180},
        {Vector2::Left(), Vector2::Right(), 180},
        {{2, 2}, {0, 5}, 45},
        {Vector2::Zero(), Vector2::Up(), 0},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(Vector2::SignedAngle(c.from, c.to), c.expected, 1e-3f);
        EXPECT_NEAR(Vector2::Angle(c.from, c.to), std::fabs(c.expected), 1e-3f);
    }
}

TEST_F(Vector2Test, LengthsAndLimits) {
    EXPECT_FLOAT_EQ(Vector2(3, 4).Magnitude(), 5);
    EXPECT_FLOAT_EQ(Vector2::Distance({1, 1}, {4, 5}), 5);
    EXPECT_TRUE(Vector2::Approximately(Vector2(3, 4).Normalized(), {0.6f, 0.8f}));
    EXPECT_EQ(Vector2::Zero().Normalized(), Vector2::Zero());
    EXPECT_TRUE(Vector2::Approximately(Vector2::ClampMagnitude({30, 40}, 5), {3, 4}));
    EXPECT_TRUE(Vector2::Approximately(Vector2::MoveTowards({0, 0}, {0, 10}, 4), {0, 4}));
    EXPECT_EQ(Vector2::MoveTowards({0, 0}, {0, 10}, 11), Vector2(0, 10));
    // The dot product 6 over the squared length 4 gives 1.5 times {2, 0}.
    EXPECT_TRUE(Vector2::Approximately(Vector2::Project({3, 4}, {2, 0}), {3, 0}));
}

TEST_F(Vector2Test, SmoothDampSettlesOnTarget) {
    Vector2 current{0, 0};
    Vector2 velocity{0, 0};
    const Vector2 target{540, -960};
    for (int frame = 0; frame < 600; ++frame) {
        current = Vector2::SmoothDamp(current, target, velocity, 0.2f, Mathf::Infinity, 1.0f / 60.0f);
        // Motion starts at the origin, so target is also the direction of travel and a negative
        // dot means current has gone past it.
        EXPECT_GE(Vector2::Dot(target - current, target), -1e-3f) << "frame " << frame;
    }
    EXPECT_TRUE(Vector2::Approximately(current, target, 1e-2f));

    // Still rushing when it gets there: it stops on the target instead of swinging past.
    current = {0, 0};
    // About 83 units in one frame at this speed, with only 100 to cover.
    velocity = {0, 5000};
    for (int frame = 0; frame < 60; ++frame) {
        current = Vector2::SmoothDamp(current, {0, 100}, velocity, 0.2f, Mathf::Infinity, 1.0f / 60.0f);
        EXPECT_LE(current.y, 100.0f) << "frame " << frame;
    }
    EXPECT_EQ(current, Vector2(0, 100));
}

}  // namespace
}  // namespace rw
