#include "platform/math/Quaternion.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/platform/math/MathPrinters.h"

namespace rw {
namespace {

class QuaternionTest : public ::testing::Test {
protected:
    // Read-backs must lie in [0, 360) and match the expected angles; comparing through DeltaAngle keeps 359.9999
    // against 0 from failing for the wrong reason, while the range check still catches a 360 or a negative.
    static void ExpectEulerNear(const Vector3& actual, const Vector3& expected, float tolerance = 2e-3f) {
        const float components[3] = {actual.x, actual.y, actual.z};
        const float wanted[3] = {expected.x, expected.y, expected.z};
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(components[i], 0.0f) << "axis " << i << " of " << ::testing::PrintToString(actual);
            EXPECT_LT(components[i], 360.0f) << "axis " << i << " of " << ::testing::PrintToString(actual);
            EXPECT_NEAR(Mathf::DeltaAngle(wanted[i], components[i]), 0.0f, tolerance)
                << "axis " << i << ": got " << ::testing::PrintToString(actual) << ", want "
                << ::testing::PrintToString(expected);
        }
    }

    static void ExpectSameRotation(const Quaternion& actual, const Quaternion& expected, float degrees = 1e-2f) {
        EXPECT_TRUE(Quaternion::Approximately(actual, expected, degrees))
            << ::testing::PrintToString(actual) << " vs " << ::testing::PrintToString(expected) << ", "
            << Quaternion::Angle(actual, expected) << " degrees apart";
    }

    static void ExpectVectorNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f) {
        EXPECT_TRUE(Vector3::Approximately(actual, expected, tolerance))
            << ::testing::PrintToString(actual) << " vs " << ::testing::PrintToString(expected);
    }
};

TEST_F(QuaternionTest, SingleAxisTurnsFollowTheWorldAxes) {
    struct Case {
        float degrees;
        Vector3 axis;
        Vector3 input;
        Vector3 expected;
    };
    const Case cases[] = {
        {90, Vector3::Up(), Vector3::Forward(), Vector3::Right()},
        {90, Vector3::Up(), Vector3::Right(), Vector3::Back()},
        {90, Vector3::Right(), Vector3::Up(), Vector3::Forward()},
        {90, Vector3::Right(), Vector3::Forward(), Vector3::Down()},
        {90, Vector3::Forward(), Vector3::Right(), Vector3::Up()},
        {-90, Vector3::Up(), Vector3::Forward(), Vector3::Left()},
        {180, {0, 5, 0}, Vector3::Forward(), Vector3::Back()},
        {120, {1, 1, 1}, Vector3::Right(), Vector3::Up()},
        {30, Vector3::Zero(), Vector3::Forward(), Vector3::Forward()},
    };
    for (const Case& c : cases) {
        ExpectVectorNear(Quaternion::AngleAxis(c.degrees, c.axis) * c.input, c.expected);
    }
}

// Z is applied first, then X, then Y, each about the fixed world axes. Each case tells the order apart from at
// least one other order.
TEST_F(QuaternionTest, EulerAppliesZThenXThenY) {
    struct Case {
        Vector3 euler;
        Vector3 input;
        Vector3 expected;
    };
    const Case cases[] = {
        {{0, 90, 0}, Vector3::Forward(), Vector3::Right()},
        {{90, 90, 0}, Vector3::Forward(), Vector3::Down()},   // X then Y; Y then X would give Right
        {{0, 90, 90}, Vector3::Right(), Vector3::Up()},       // Z then Y; Y then Z would give Back
        {{90, 0, 90}, Vector3::Right(), Vector3::Forward()},  // Z then X; X then Z would give Up
        {{90, 90, 90}, Vector3::Right(), Vector3::Right()},   // Up, then Forward, then Right
        {{-90, 90, 90}, Vector3::Forward(), Vector3::Up()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.euler));
        const Quaternion q = Quaternion::Euler(c.euler);
        ExpectVectorNear(q * c.input, c.expected);
        ExpectSameRotation(q, Quaternion::AngleAxis(c.euler.y, Vector3::Up()) *
                                  Quaternion::AngleAxis(c.euler.x, Vector3::Right()) *
                                  Quaternion::AngleAxis(c.euler.z, Vector3::Forward()));
    }
}

// Away from the poles the decomposition is unique once x is kept in [-90, 90]: triples outside that range come
// back as their twin (180 - x, y + 180, z + 180).
TEST_F(QuaternionTest, EulerAnglesReadBackInRange) {
    struct Case {
        Vector3 set;
        Vector3 expected;
    };
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}},
        {{30, 45, 60}, {30, 45, 60}},
        {{0, 179.9f, 0}, {0, 179.9f, 0}},
        {{-0.4f, 0, 0}, {359.6f, 0, 0}},
        {{0, -0.4f, 0}, {0, 359.6f, 0}},
        {{0, 0, -0.4f}, {0, 0, 359.6f}},
        {{-30, 200, -10}, {330, 200, 350}},
        {{10, 360, 720}, {10, 0, 0}},
        {{0, -360, 0}, {0, 0, 0}},
        {{89, 30, 60}, {89, 30, 60}},
        {{-89, 300, 200}, {271, 300, 200}},
        {{120, 30, 40}, {60, 210, 220}},
        {{180, 0, 0}, {0, 180, 180}},
        {{15, 270, 180}, {15, 270, 180}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.set));
        const Quaternion q = Quaternion::Euler(c.set);
        ExpectEulerNear(q.EulerAngles(), c.expected);
        ExpectSameRotation(Quaternion::Euler(q.EulerAngles()), q);
        // Away from the poles the hint changes nothing.
        ExpectEulerNear(q.EulerAnglesNear({11, 22, 33}), c.expected);
    }
}

// An angle a hair below a whole turn is shown as 0, never as 360 or 359.99995.
TEST_F(QuaternionTest, ReadBackJustBelowAWholeTurnIsZero) {
    for (const Vector3& set :
         {Vector3{0, -1e-6f, 0}, Vector3{-1e-6f, 0, -1e-6f}, Vector3{0, 359.99999f, 0}, Vector3{0, -5e-5f, 0},
          Vector3{-5e-5f, 0, -5e-5f}, Vector3{0, 0, 0}, Vector3{-90, -5e-5f, 90}, Vector3{90, 0, -5e-5f}}) {
        SCOPED_TRACE(::testing::PrintToString(set));
        const Vector3 angles = Quaternion::Euler(set).EulerAnglesNear(set);
        ExpectEulerNear(angles, set);
        for (const float angle : {angles.x, angles.y, angles.z}) {
            EXPECT_LT(angle, 360.0f - 1e-4f);
            EXPECT_FALSE(std::signbit(angle));
        }
    }
}

// At the poles y and z turn about the same world axis; the inspector's last angles decide how to split the turn.
TEST_F(QuaternionTest, EulerAnglesNearKeepsHintZAtThePoles) {
    struct Case {
        Vector3 set;
        Vector3 hint;
        Vector3 expected;
    };
    const Case cases[] = {
        {{-90, 0, 90}, {-90, 0, 90}, {270, 0, 90}},
        {{-90, 90, 90}, {-90, 90, 90}, {270, 90, 90}},
        {{-90, 180, 90}, {-90, 180, 90}, {270, 180, 90}},
        {{-90, 270, 90}, {-90, 270, 90}, {270, 270, 90}},
        {{90, 45, 30}, {90, 45, 30}, {90, 45, 30}},
        {{90, 45, 30}, {90, 0, 0}, {90, 15, 0}},
        {{-90, 45, 30}, {0, 0, 0}, {270, 75, 0}},
        // The hint's z is wrapped before it is kept.
        {{-90, 90, 90}, {0, 0, 450}, {270, 90, 90}},
        {{-90, 90, -90}, {0, 0, -90}, {270, 90, 270}},
        // Just short of the pole the hint still decides z, and the best y keeps the rotation almost exact.
        {{89.5f, 30, 60}, {89.5f, 30, 60}, {89.5f, 30, 60}},
        {{-89.5f, 200, 10}, {-89.5f, 200, 10}, {270.5f, 200, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.set) + " hint " + ::testing::PrintToString(c.hint));
        const Quaternion q = Quaternion::Euler(c.set);
        const Vector3 angles = q.EulerAnglesNear(c.hint);
        ExpectEulerNear(angles, c.expected);
        ExpectSameRotation(Quaternion::Euler(angles), q);
    }
}

TEST_F(QuaternionTest, EulerAnglesAtThePolesPutsTheWholeTurnIntoY) {
    for (const Vector3& set : {Vector3{90, 10, 20}, Vector3{-90, 10, 20}, Vector3{90, 0, 0}, Vector3{-90, 90, 90}}) {
        SCOPED_TRACE(::testing::PrintToString(set));
        const Quaternion q = Quaternion::Euler(set);
        const Vector3 angles = q.EulerAngles();
        EXPECT_EQ(angles.z, 0.0f);
        ExpectSameRotation(Quaternion::Euler(angles), q);
    }
}

// A deck laid flat at (-90, 90, 90) turned about the vertical a quarter at a time, as a turntable does.
TEST_F(QuaternionTest, QuarterTurnsAboutVerticalReadBackAsYSteps) {
    const Vector3 set{-90, 90, 90};
    Quaternion q = Quaternion::Euler(set);
    Vector3 shown = q.EulerAnglesNear(set);
    ExpectEulerNear(shown, {270, 90, 90});
    for (const float expectedY : {180.0f, 270.0f, 0.0f, 90.0f}) {
        SCOPED_TRACE(expectedY);
        q = Quaternion::AngleAxis(90, Vector3::Up()) * q;
        ExpectEulerNear(q.EulerAnglesNear(set), {270, expectedY, 90});
        // An inspector that feeds back what it showed last reads the same.
        shown = q.EulerAnglesNear(shown);
        ExpectEulerNear(shown, {270, expectedY, 90});
    }
}

// Rounding can push the matrix term past 1 or leave the quaternion slightly off unit length; neither may give
// NaN. With the angles it was set from as the hint, the read-back is those angles even a little past the pole;
// without one, z reads 0 and the rest comes within a tenth of a degree (the most a pinned z can cost this close).
TEST_F(QuaternionTest, DecompositionIsRobustNearThePoles) {
    for (const float x : {89.9f, 89.99f, 89.999f, 90.0f, 90.001f, 90.1f, -89.99f, -90.0f, -90.01f}) {
        for (const float scale : {1.0f, 1.001f, 0.999f}) {
            SCOPED_TRACE(::testing::PrintToString(x) + " scale " + ::testing::PrintToString(scale));
            const Vector3 set{x, 40, 25};
            const Quaternion q = Quaternion::Euler(set);
            const Quaternion scaled{q.x * scale, q.y * scale, q.z * scale, q.w * scale};
            const Vector3 plain = scaled.EulerAngles();
            const Vector3 near = scaled.EulerAnglesNear(set);
            for (const float angle : {plain.x, plain.y, plain.z, near.x, near.y, near.z}) {
                ASSERT_TRUE(std::isfinite(angle));
            }
            EXPECT_EQ(plain.z, 0.0f);
            ExpectSameRotation(Quaternion::Euler(plain), q, 0.1f);
            ExpectEulerNear(near, set);
        }
    }
}

TEST_F(QuaternionTest, LookRotationFacesForwardAndKeepsUpward) {
    struct Case {
        Vector3 forward;
        Vector3 up;
    };
    const Case cases[] = {
        {Vector3::Forward(), Vector3::Up()},
        {Vector3::Right(), Vector3::Up()},
        {Vector3::Back(), Vector3::Up()},
        {Vector3::Left(), Vector3::Up()},
        {{1, 1, 1}, Vector3::Up()},
        {{0, -1, 1}, Vector3::Up()},
        {{3, 0, -4}, {0, 2, 0}},
        {Vector3::Forward(), Vector3::Right()},
        {{1, 2, 3}, {-1, 0, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.forward) + " up " + ::testing::PrintToString(c.up));
        const Quaternion q = Quaternion::LookRotation(c.forward, c.up);
        ExpectVectorNear(q * Vector3::Forward(), c.forward.Normalized());
        // The object's up lies in the plane of forward and up, on up's side; its right is across both.
        const Vector3 objectUp = q * Vector3::Up();
        EXPECT_GT(Vector3::Dot(objectUp, c.up), 0.0f);
        EXPECT_NEAR(Vector3::Dot(q * Vector3::Right(), c.up), 0.0f, 1e-4f);
        EXPECT_NEAR(Quaternion::Dot(q, q), 1.0f, 1e-5f);
    }
    ExpectSameRotation(Quaternion::LookRotation(Vector3::Right()), Quaternion::Euler(0, 90, 0));
}

// Looking straight along up has no "up" to keep; the fallback is the shortest turn from Forward.
TEST_F(QuaternionTest, LookRotationSurvivesDegenerateInput) {
    for (const Vector3& forward : {Vector3::Up(), Vector3{0, -2, 0}}) {
        SCOPED_TRACE(::testing::PrintToString(forward));
        const Quaternion q = Quaternion::LookRotation(forward);
        ExpectVectorNear(q * Vector3::Forward(), forward.Normalized());
        ExpectSameRotation(q, Quaternion::FromToRotation(Vector3::Forward(), forward));
    }
    ExpectSameRotation(Quaternion::LookRotation(Vector3::Right(), Vector3::Left()), Quaternion::Euler(0, 90, 0));
    ExpectSameRotation(Quaternion::LookRotation(Vector3::Zero()), Quaternion::Identity());
}

TEST_F(QuaternionTest, FromToRotationTakesFromOntoTo) {
    struct Case {
        Vector3 from;
        Vector3 to;
        float expectedDegrees;
    };
    const Case cases[] = {
        {Vector3::Forward(), Vector3::Right(), 90},
        {{0, 0, 2}, {0, 3, 3}, 45},
        {Vector3::Up(), Vector3::Up(), 0},
        {Vector3::Forward(), Vector3::Back(), 180},
        {Vector3::Right(), Vector3::Left(), 180},
        {Vector3::Up(), Vector3::Down(), 180},
        {{1, 2, 3}, {-1, -2, -3}, 180},
        {{1, 2, 3}, {-1, -2, -3.0001f}, 180},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.from) + " -> " + ::testing::PrintToString(c.to));
        const Quaternion q = Quaternion::FromToRotation(c.from, c.to);
        ExpectVectorNear(q * c.from.Normalized(), c.to.Normalized(), 1e-3f);
        EXPECT_NEAR(Quaternion::Angle(Quaternion::Identity(), q), c.expectedDegrees, 1e-2f);
    }
}

TEST_F(QuaternionTest, SlerpHitsEndPointsAndTurnsEvenly) {
    const Quaternion a = Quaternion::Euler(10, 20, 30);
    const Quaternion b = Quaternion::Euler(-40, 150, 5);
    const float total = Quaternion::Angle(a, b);
    ExpectSameRotation(Quaternion::Slerp(a, b, 0), a, 1e-3f);
    ExpectSameRotation(Quaternion::Slerp(a, b, 1), b, 1e-3f);
    ExpectSameRotation(Quaternion::Slerp(a, b, 2), b, 1e-3f);
    ExpectSameRotation(Quaternion::Slerp(a, b, -1), a, 1e-3f);
    for (const float t : {0.25f, 0.5f, 0.75f}) {
        const Quaternion mid = Quaternion::Slerp(a, b, t);
        EXPECT_NEAR(Quaternion::Angle(a, mid), total * t, 1e-2f) << t;
        EXPECT_NEAR(Quaternion::Angle(mid, b), total * (1 - t), 1e-2f) << t;
    }
}

// -b is the same rotation as b, so interpolating towards it must take the same short way.
TEST_F(QuaternionTest, InterpolationTakesTheShortWayForEitherSign) {
    const Quaternion a = Quaternion::Identity();
    const Quaternion b = Quaternion::AngleAxis(100, Vector3::Up());
    const Quaternion negated{-b.x, -b.y, -b.z, -b.w};
    ExpectSameRotation(Quaternion::Slerp(a, negated, 0.5f), Quaternion::AngleAxis(50, Vector3::Up()));
    ExpectSameRotation(Quaternion::Slerp(a, b, 0.5f), Quaternion::AngleAxis(50, Vector3::Up()));
    ExpectSameRotation(Quaternion::Lerp(a, negated, 0.5f), Quaternion::AngleAxis(50, Vector3::Up()));
    ExpectSameRotation(Quaternion::Lerp(a, b, 1.0f), b);
    EXPECT_NEAR(Quaternion::Dot(Quaternion::Lerp(a, b, 0.3f), Quaternion::Lerp(a, b, 0.3f)), 1.0f, 1e-5f);
}

TEST_F(QuaternionTest, RotateTowardsStepsWithoutOvershoot) {
    const Quaternion from = Quaternion::Identity();
    const Quaternion to = Quaternion::AngleAxis(50, Vector3::Right());
    ExpectSameRotation(Quaternion::RotateTowards(from, to, 20), Quaternion::AngleAxis(20, Vector3::Right()));
    ExpectSameRotation(Quaternion::RotateTowards(from, to, 80), to);
    ExpectSameRotation(Quaternion::RotateTowards(to, to, 5), to);
    ExpectSameRotation(Quaternion::RotateTowards(to, to, -5), to);
}

TEST_F(QuaternionTest, AngleAndApproximatelyIgnoreSign) {
    const Quaternion q = Quaternion::Euler(30, 60, 90);
    const Quaternion negated{-q.x, -q.y, -q.z, -q.w};
    EXPECT_NEAR(Quaternion::Angle(q, negated), 0.0f, 1e-3f);
    EXPECT_TRUE(Quaternion::Approximately(q, negated));
    EXPECT_FALSE(q == negated);
    EXPECT_NEAR(Quaternion::Angle(q, Quaternion::AngleAxis(0.05f, Vector3::Up()) * q), 0.05f, 1e-3f);
    EXPECT_FALSE(Quaternion::Approximately(q, Quaternion::AngleAxis(0.05f, Vector3::Up()) * q));
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Identity(), Quaternion::AngleAxis(270, Vector3::Up())), 90.0f, 1e-3f);
}

TEST_F(QuaternionTest, CompositionAndInverse) {
    const Quaternion a = Quaternion::Euler(10, 20, 30);
    const Quaternion b = Quaternion::Euler(-70, 5, 160);
    const Vector3 v{1, -2, 3};
    ExpectVectorNear((a * b) * v, a * (b * v));
    ExpectSameRotation(a * Quaternion::Inverse(a), Quaternion::Identity(), 1e-3f);
    ExpectVectorNear(Quaternion::Inverse(a) * (a * v), v);
    const Quaternion longer{a.x * 2, a.y * 2, a.z * 2, a.w * 2};
    ExpectSameRotation(longer * Quaternion::Inverse(longer), Quaternion::Identity(), 1e-3f);
    ExpectSameRotation(longer.Normalized(), a, 1e-3f);
    EXPECT_EQ(Quaternion(0, 0, 0, 0).Normalized(), Quaternion::Identity());
    EXPECT_EQ(Quaternion(), Quaternion::Identity());
}

TEST_F(QuaternionTest, ToAngleAxisRoundTrips) {
    float degrees = -1;
    Vector3 axis;
    Quaternion::AngleAxis(70, {0, 0, -3}).ToAngleAxis(degrees, axis);
    EXPECT_NEAR(degrees, 70.0f, 1e-3f);
    ExpectVectorNear(axis, Vector3::Back());
    Quaternion::Identity().ToAngleAxis(degrees, axis);
    EXPECT_EQ(degrees, 0.0f);
    EXPECT_NEAR(axis.Magnitude(), 1.0f, 1e-6f);
}

}  // namespace
}  // namespace rw
