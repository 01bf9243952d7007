/*
 * Checks 3D vector arithmetic: products, angles, normalising, projection, interpolation,
 * conversion to and from 2D, and damped motion. Single calls are compared with hand-computed
 * values, exactly where the result is copied or made of small whole numbers and within a tolerance
 * where it is rounded. The damping tests simulate many frames, passing the returned position and
 * the updated velocity into the next call, and check every frame as well as, in two of them, the
 * final state.
 */
#include "platform/math/Vector3.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/platform/math/MathPrinters.h"

namespace rw {
namespace {

class Vector3Test : public ::testing::Test {};

TEST_F(Vector3Test, CrossFollowsTheBasisOrder) {
    struct Case {
        Vector3 a;
        Vector3 b;
        Vector3 expected;
    };
    const Case cases[] = {
        {Vector3::Right(), Vector3::Up(), Vector3::Forward()},
        {Vector3::Up(), Vector3::Forward(), Vector3::Right()},
        {Vector3::Forward(), Vector3::Right(), Vector3::Up()},
        {Vector3::Up(), Vector3::Right(), Vector3::Back()},
        {{1, 2, 3}, {4, 5, 6}, {-3, 6, -3}},
        {{2, 0, 0}, {4, 0, 0}, Vector3::Zero()},
    };
    for (const Case& c : cases) {
        // Small whole numbers make exact comparison possible: {1, 2, 3} x {4, 5, 6} is {12 - 15,
        // 12 - 6, 5 - 8} = {-3, 6, -3}. Swapping the operands flips the sign, and parallel vectors
        // give zero.
        EXPECT_EQ(Vector3::Cross(c.a, c.b), c.expected);
    }
}

TEST_F(Vector3Test, AngleIsUnsignedDegreesAndAccurateWhenNearlyParallel) {
    struct Case {
        Vector3 from;
        Vector3 to;
        float expected;
    };
    const Case cases[] = {
        {Vector3::Forward(), Vector3::Right(), 90},
        {Vector3::Forward(), Vector3::Back(), 180},
        {Vector3::Forward(), {0, 1, 1}, 45},
        {{3, 0, 0}, {0.5f, 0, 0}, 0},
        {Vector3::Zero(), Vector3::Up(), 0},
        // acos(dot) would read this tiny turn as 0 or as hundredths of a degree.
        {Vector3::Forward(), {std::sin(0.001f * Mathf::Deg2Rad), 0, std::cos(0.001f * Mathf::Deg2Rad)}, 0.001f},
    };
    for (const Case& c : cases) {
        // The tolerance is a tenth of the smallest angle, so reading 0.001 degrees as 0 fails.
        EXPECT_NEAR(Vector3::Angle(c.from, c.to), c.expected, 1e-4f);
    }
}

TEST_F(Vector3Test, SignedAngleAgreesWithTurnSense) {
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::Forward(), Vector3::Right(), Vector3::Up()), 90.0f, 1e-4f);
    // The sign follows the cross product against the axis: Forward x Left points down, against Up,
    // so the angle is negative.
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::Forward(), Vector3::Left(), Vector3::Up()), -90.0f, 1e-4f);
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::Right(), Vector3::Up(), Vector3::Forward()), 90.0f, 1e-4f);
}

TEST_F(Vector3Test, NormalizedKeepsDirectionAndRefusesTinyVectors) {
    EXPECT_TRUE(Vector3::Approximately(Vector3{0, 3, 4}.Normalized(), {0, 0.6f, 0.8f}));
    EXPECT_NEAR(Vector3(1e4f, -2e4f, 3e4f).Normalized().Magnitude(), 1.0f, 1e-6f);
    EXPECT_EQ(Vector3::Zero().Normalized(), Vector3::Zero());
    // Not zero, but too short to give a direction, so it is treated like the zero vector.
    EXPECT_EQ(Vector3(1e-7f, 0, 0).Normalized(), Vector3::Zero());
}

TEST_F(Vector3Test, MoveTowardsAndClampMagnitudeNeverOvershoot) {
    const Vector3 start{1, 1, 1};
    const Vector3 target{1, 1, 11};
    EXPECT_TRUE(Vector3::Approximately(Vector3::MoveTowards(start, target, 4), {1, 1, 5}));
    EXPECT_EQ(Vector3::MoveTowards(start, target, 40), target);
    // There is no direction to step in when start and target coincide; the target itself must come
    // back.
    EXPECT_EQ(Vector3::MoveTowards(target, target, 1), target);

    EXPECT_TRUE(Vector3::Approximately(Vector3::ClampMagnitude({0, 6, 8}, 5), {0, 3, 4}));
    EXPECT_EQ(Vector3::ClampMagnitude({0, 6, 8}, 20), Vector3(0, 6, 8));
}

TEST_F(Vector3Test, ProjectionSplitsVectorIntoAlongAndAcross) {
    const Vector3 v{3, 4, 5};
    const Vector3 normal{0, 2, 0};
    // The dot product 8 over the squared length 4 gives 2 times {0, 2, 0}, so the normal needn't
    // be of unit length.
    EXPECT_TRUE(Vector3::Approximately(Vector3::Project(v, normal), {0, 4, 0}));
    EXPECT_TRUE(Vector3::Approximately(Vector3::ProjectOnPlane(v, normal), {3, 0, 5}));
    EXPECT_TRUE(Vector3::Approximately(Vector3::Project(v, normal) + Vector3::ProjectOnPlane(v, normal), v));
    EXPECT_EQ(Vector3::Project(v, Vector3::Zero()), Vector3::Zero());
    // A zero normal has no direction, so nothing lies along it and all of v counts as across. The
    // two parts still add up to v.
    EXPECT_EQ(Vector3::ProjectOnPlane(v, Vector3::Zero()), v);
}

TEST_F(Vector3Test, LerpClampsUnlessAskedNotTo) {
    const Vector3 a{0, 0, 0};
    const Vector3 b{2, 4, 6};
    EXPECT_EQ(Vector3::Lerp(a, b, 0.5f), Vector3(1, 2, 3));
    EXPECT_EQ(Vector3::Lerp(a, b, 3.0f), b);
    EXPECT_EQ(Vector3::LerpUnclamped(a, b, -0.5f), Vector3(-1, -2, -3));
}

TEST_F(Vector3Test, ComponentWiseOperations) {
    EXPECT_EQ(Vector3::Scale({1, 2, 3}, {4, -5, 0}), Vector3(4, -10, 0));
    EXPECT_EQ(Vector3::Min({1, 5, -3}, {2, -5, 0}), Vector3(1, -5, -3));
    EXPECT_EQ(Vector3::Max({1, 5, -3}, {2, -5, 0}), Vector3(2, 5, 0));
    // {2, 4, 6} minus {2, 2, 2}.
    EXPECT_EQ(2.0f * Vector3(1, 2, 3) - Vector3(1, 1, 1) / 0.5f, Vector3(0, 2, 4));
    // Comparison operators use no tolerance; Approximately is the call for that.
    EXPECT_NE(Vector3(0, 0, 1), Vector3(0, 0, 1.0001f));
}

TEST_F(Vector3Test, ConvertsToAndFromVector2) {
    EXPECT_EQ(Vector3(Vector2{1, 2}), Vector3(1, 2, 0));
    EXPECT_EQ(Vector3(Vector2{1, 2}, 5), Vector3(1, 2, 5));
    EXPECT_EQ(static_cast<Vector2>(Vector3(1, 2, 3)), Vector2(1, 2));
}

// Per frame it eases towards the goal along the straight line and settles there, whatever the frame time.
TEST_F(Vector3Test, SmoothDampConvergesAlongTheLineWithoutOvershoot) {
    const Vector3 start{0, 0, 0};
    const Vector3 target{3, -4, 12};
    // The last step is far longer than the 0.3 smoothing time and leaves only three calls to reach
    // the target.
    for (const float deltaTime : {1.0f / 60.0f, 0.25f, 2.0f}) {
        Vector3 current = start;
        Vector3 velocity = Vector3::Zero();
        for (float time = 0.0f; time < 6.0f; time += deltaTime) {
            current = Vector3::SmoothDamp(current, target, velocity, 0.3f, Mathf::Infinity, deltaTime);
            // Negative once current is past the target, as seen from start.
            EXPECT_GE(Vector3::Dot(target - current, target - start), -1e-4f) << "dt " << deltaTime;
            // Measures how far current strays sideways from the line between start and target.
            EXPECT_LT(Vector3::ProjectOnPlane(current - start, target - start).Magnitude(), 1e-4f);
        }
        EXPECT_TRUE(Vector3::Approximately(current, target, 1e-3f)) << "dt " << deltaTime;
    }
}

TEST_F(Vector3Test, SmoothDampArrivingFastStopsOnTarget) {
    const Vector3 target{0, 0, 1};
    Vector3 current = Vector3::Zero();
    // Covers about two thirds of the distance in one frame at this speed, so undamped motion would
    // pass the target in the second.
    Vector3 velocity{0, 0, 40};
    for (int frame = 0; frame < 120; ++frame) {
        current = Vector3::SmoothDamp(current, target, velocity, 0.3f, Mathf::Infinity, 1.0f / 60.0f);
        EXPECT_LE(current.z, 1.0f) << "frame " << frame;
    }
    EXPECT_EQ(current, target);
    // Leftover velocity would push the next call off the target again.
    EXPECT_EQ(velocity, Vector3::Zero());
}

TEST_F(Vector3Test, SmoothDampCapsSpeedNotEachAxis) {
    Vector3 current = Vector3::Zero();
    Vector3 velocity = Vector3::Zero();
    const float deltaTime = 1.0f / 60.0f;
    for (int frame = 0; frame < 300; ++frame) {
        const Vector3 next = Vector3::SmoothDamp(current, {100, 100, 0}, velocity, 0.5f, 4.0f, deltaTime);
        // The goal lies on the diagonal, so capping each axis at 4 would allow a speed of about
        // 5.66. One percent is left for rounding.
        EXPECT_LE(Vector3::Distance(current, next) / deltaTime, 4.0f * 1.01f) << "frame " << frame;
        current = next;
    }
}

}  // namespace
}  // namespace rw
