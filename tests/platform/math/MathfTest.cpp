/*
 * Checks the scalar helpers for angles, wrapping, interpolation, stepping and smoothing. Table
 * tests compare results within a tolerance and add strict checks where an end of the range is
 * excluded. The smoothing tests call SmoothDamp frame after frame and pass the returned value and
 * the updated velocity back in, since that state lives with the caller. They check the frames
 * along the way as well as the end, to catch overshoot or excess speed.
 */
#include "platform/math/Mathf.h"

#include <gtest/gtest.h>

#include <cmath>

namespace rw {
namespace {

class MathfTest : public ::testing::Test {};

TEST_F(MathfTest, DeltaAngleIsShortestSignedTurnInHalfOpenRange) {
    struct Case {
        float current;
        float target;
        float expected;
    };
    // Half a turn either way gives +180, because -180 is excluded: 0 to -540 is -540 + 720 = 180.
    // Just past it the sign flips, so 180.5 becomes 180.5 - 360 = -179.5.
    const Case cases[] = {
        {0, 90, 90},    {90, 0, -90},    {0, 180, 180},        {180, 0, 180},  {0, -180, 180},        {0, 270, -90},
        {350, 10, 20},  {10, 350, -20},  {0, 540, 180},        {0, -540, 180}, {-720, 30, 30},        {360, 0, 0},
        {179, -179, 2}, {-179, 179, -2}, {0, 180.5f, -179.5f}, {45, 45, 0},    {1e4f, 1e4f + 90, 90},
    };
    for (const Case& c : cases) {
        const float delta = Mathf::DeltaAngle(c.current, c.target);
        EXPECT_NEAR(delta, c.expected, 1e-3f) << c.current << " -> " << c.target;
        // The tolerance alone would accept a value slightly above 180, so the range is checked
        // exactly.
        EXPECT_GT(delta, -180.0f) << c.current << " -> " << c.target;
        EXPECT_LE(delta, 180.0f) << c.current << " -> " << c.target;
    }
}

TEST_F(MathfTest, RepeatWrapsIntoHalfOpenRange) {
    struct Case {
        float t;
        float length;
        float expected;
    };
    // Negatives wrap down from the top: -0.5 in 2 gives 1.5. Adding 360 to -1e-8 rounds to exactly
    // 360 in float, which is out of range, so the result has to be 0.
    const Case cases[] = {
        {0, 360, 0},    {-0.4f, 360, 359.6f}, {179.9f, 360, 179.9f}, {360, 360, 0},    {720.5f, 360, 0.5f},
        {-360, 360, 0}, {-1e-8f, 360, 0},     {5.5f, 2, 1.5f},       {-0.5f, 2, 1.5f}, {-0.0f, 1, 0},
    };
    for (const Case& c : cases) {
        const float wrapped = Mathf::Repeat(c.t, c.length);
        EXPECT_NEAR(wrapped, c.expected, 1e-4f) << c.t << " in " << c.length;
        EXPECT_GE(wrapped, 0.0f) << c.t << " in " << c.length;
        EXPECT_LT(wrapped, c.length) << c.t << " in " << c.length;
        // Negative zero passes the check against 0 above, so its sign needs a test of its own.
        EXPECT_FALSE(std::signbit(wrapped)) << c.t << " in " << c.length;
    }
}

TEST_F(MathfTest, LerpAngleGoesTheShortWayAcrossZero) {
    // Half of the +20 turn from 350 ends at 360, the same heading as 0. Measuring through
    // DeltaAngle accepts either form.
    EXPECT_NEAR(Mathf::DeltaAngle(0.0f, Mathf::LerpAngle(350.0f, 10.0f, 0.5f)), 0.0f, 1e-4f);
    // The short way is -20, so a quarter of it goes from 10 to 5.
    EXPECT_NEAR(Mathf::DeltaAngle(0.0f, Mathf::LerpAngle(10.0f, 350.0f, 0.25f)), 5.0f, 1e-4f);
    EXPECT_NEAR(Mathf::LerpAngle(0.0f, 90.0f, 2.0f), 90.0f, 1e-4f);
}

TEST_F(MathfTest, InterpolationClampsOnlyWhereItSays) {
    EXPECT_FLOAT_EQ(Mathf::Lerp(2, 4, 1.5f), 4);
    EXPECT_FLOAT_EQ(Mathf::Lerp(2, 4, -1), 2);
    EXPECT_FLOAT_EQ(Mathf::LerpUnclamped(2, 4, 1.5f), 5);
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(2, 4, 3), 0.5f);
    // The ends may be given in falling order: (3.5 - 4) / (2 - 4) = 0.25.
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(4, 2, 3.5f), 0.25f);
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(2, 4, 10), 1);
    // Equal ends leave a range of zero to divide by; the result is 0 instead.
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(3, 3, 3), 0);
    EXPECT_FLOAT_EQ(Mathf::Clamp(5, 1, 3), 3);
    EXPECT_FLOAT_EQ(Mathf::Clamp01(-2), 0);
}

TEST_F(MathfTest, MoveTowardsStopsAtTarget) {
    struct Case {
        float current;
        float target;
        float maxDelta;
        float expected;
    };
    // The step is given as a positive size and the target sets its direction, so -1 towards -2
    // gives -1.25. A step longer than the way left ends on the target: 9 goes to 10, not 12.
    const Case cases[] = {{0, 10, 3, 3}, {0, -10, 3, -3}, {9, 10, 3, 10}, {10, 10, 3, 10}, {-1, -2, 0.25f, -1.25f}};
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(Mathf::MoveTowards(c.current, c.target, c.maxDelta), c.expected)
            << c.current << " -> " << c.target;
    }
}

TEST_F(MathfTest, SignTreatsZeroAsPositive) {
    EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
    // Negative zero compares equal to zero, so it counts as positive too.
    EXPECT_EQ(Mathf::Sign(-0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-3.0f), -1.0f);
    EXPECT_EQ(Mathf::Sign(2.0f), 1.0f);
}

TEST_F(MathfTest, ApproximatelyIsRelativeForLargeValues) {
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 5e-6f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.001f));
    // A difference of 1 is a millionth of 1e6 and passes, while the smaller 0.001 above is a
    // thousandth of 1 and does not.
    EXPECT_TRUE(Mathf::Approximately(1e6f, 1e6f + 1.0f));
    EXPECT_FALSE(Mathf::Approximately(0.0f, 1e-3f));
    // The third argument widens the tolerance: 0.001 lies within 0.01.
    EXPECT_TRUE(Mathf::Approximately(0.0f, 1e-3f, 1e-2f));
}

class MathfSmoothDampTest : public ::testing::TestWithParam<float> {};

// Whatever the frame time, the follower eases in from one side and comes to rest on the target.
TEST_P(MathfSmoothDampTest, ConvergesWithoutOvershoot) {
    const float deltaTime = GetParam();
    for (const float target : {10.0f, -10.0f}) {
        float current = 0.0f;
        float velocity = 0.0f;
        float previous = current;
        // Six seconds are twenty times the smoothing time of 0.3, enough to settle. With a frame
        // time of 2 that is just three calls.
        for (float time = 0.0f; time < 6.0f; time += deltaTime) {
            current = Mathf::SmoothDamp(current, target, velocity, 0.3f, Mathf::Infinity, deltaTime);
            ASSERT_TRUE(std::isfinite(current)) << "dt " << deltaTime;
            // Never beyond the target, never backwards.
            EXPECT_LE(std::fabs(current), std::fabs(target)) << "dt " << deltaTime << " t " << time;
            // Absolute values let the same checks serve the targets at 10 and at -10.
            EXPECT_GE(std::fabs(current), std::fabs(previous)) << "dt " << deltaTime << " t " << time;
            previous = current;
        }
        EXPECT_NEAR(current, target, 1e-3f) << "dt " << deltaTime;
        EXPECT_NEAR(velocity, 0.0f, 1e-2f) << "dt " << deltaTime;
    }
}

// The longest frames are several times the smoothing time, where a plain integration step could
// jump past the target.
INSTANTIATE_TEST_SUITE_P(FrameTimes, MathfSmoothDampTest, ::testing::Values(1.0f / 60.0f, 0.1f, 0.5f, 2.0f));

// A follower still rushing towards its goal (the goal has just stopped) must stop on it, not swing past and back.
TEST_F(MathfTest, SmoothDampArrivingFastStopsOnTarget) {
    // At 100 per second a frame of 1/60 s would cover about 1.67, more than the whole distance of
    // 1.
    for (const float initialVelocity : {5.0f, 20.0f, 100.0f}) {
        float current = 0.0f;
        float velocity = initialVelocity;
        for (int frame = 0; frame < 120; ++frame) {
            current = Mathf::SmoothDamp(current, 1.0f, velocity, 0.3f, Mathf::Infinity, 1.0f / 60.0f);
            EXPECT_LE(current, 1.0f) << "from " << initialVelocity << ", frame " << frame;
            // On the frame that lands exactly on the target the remaining speed must be dropped
            // too, or the next frame would carry the follower past it.
            if (current == 1.0f) {
                EXPECT_EQ(velocity, 0.0f) << "from " << initialVelocity << ", frame " << frame;
            }
        }
        EXPECT_NEAR(current, 1.0f, 1e-3f) << "from " << initialVelocity;
    }
}

TEST_F(MathfTest, SmoothDampRespectsMaxSpeed) {
    float current = 0.0f;
    float velocity = 0.0f;
    const float deltaTime = 1.0f / 60.0f;
    for (int frame = 0; frame < 300; ++frame) {
        const float next = Mathf::SmoothDamp(current, 100.0f, velocity, 0.5f, 4.0f, deltaTime);
        // Measures the distance really covered in the frame, not the velocity variable, with one
        // percent of slack.
        EXPECT_LE((next - current) / deltaTime, 4.0f * 1.01f) << "frame " << frame;
        current = next;
    }
    // Five seconds at no more than 4 per second.
    EXPECT_LE(current, 20.0f);
    // The lower bound shows that the follower travels near the cap: 15 in five seconds is an
    // average of 3 per second.
    EXPECT_GT(current, 15.0f);
}

TEST_F(MathfTest, SmoothDampWithoutElapsedTimeChangesNothing) {
    float velocity = 3.0f;
    // With no time elapsed, a speed worked out as distance over time would divide by zero. Both
    // values must come back exactly as they went in.
    EXPECT_EQ(Mathf::SmoothDamp(1.0f, 5.0f, velocity, 0.3f, Mathf::Infinity, 0.0f), 1.0f);
    EXPECT_EQ(velocity, 3.0f);
}

}  // namespace
}  // namespace rw
