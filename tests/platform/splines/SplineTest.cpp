/*
 * Checks the shape of a spline, its measurement by distance, its up vector and its nearest-point
 * search against results that can be worked out by hand. MakeSpline turns local points into child
 * objects, and the tests then query the spline directly. No frames are stepped, so a change to a
 * point, handle or parent has to show at the very next query. Arcs are compared with a true
 * circle, and the other roads are mostly straight lines whose lengths can be read off their
 * points.
 */
#include "platform/core/internal/EngineAccess.h"
#include "platform/splines/Spline.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/splines/ControlPoint.h"
#include "tests/platform/splines/SplineScene.h"
#include "tests/support/EngineGlobals.h"
#include "tests/support/LogCapture.h"

namespace rw {
namespace {

using test::ExpectNear;
using test::MakeSpline;
using test::OnQuarterCircle;
using test::QuarterCircle;
using test::ResetEngineGlobals;

// QuarterCircle starts at the origin heading +Z and bends towards +X, so its centre lies one
// radius along X. Both constants have to change together with that layout.
constexpr float Radius = 10.0f;
const Vector3 Centre{Radius, 0.0f, 0.0f};

class SplineTest : public ::testing::Test {
protected:
    void SetUp() override { ResetEngineGlobals(); }
    Scene scene;
};

// The parameter is the number of points on the arc: 3 puts them at 0, 45 and 90 degrees, and 4 at
// 0, 30, 60 and 90.
class SplineQuarterTurnTest : public SplineTest, public ::testing::WithParamInterface<int> {};

// A designer lays a bend with three or four points on the arc and expects a round bend, walked at an even pace.
TEST_P(SplineQuarterTurnTest, PointsOnAnArcMakeThatArcMeasuredByArcLength) {
    const Spline* spline = MakeSpline(scene, QuarterCircle(Radius, GetParam()));
    EXPECT_NEAR(spline->Length(), 0.5f * Mathf::Pi * Radius, 1e-3f * Radius);
    for (int i = 0; i <= 40; ++i) {
        const float t = static_cast<float>(i) / 40.0f;
        const Vector3 point = spline->EvaluatePosition(t);
        // Distance from the centre shows that the curve is round but not where on it the point
        // lies. The next check adds that: t = 0.5 has to be at 45 degrees, whatever the number of
        // points.
        EXPECT_NEAR(Vector3::Distance(point, Centre), Radius, 1e-3f) << "round at t=" << t;
        ExpectNear(point, OnQuarterCircle(Radius, 90.0f * t, Radius), 0.01f, "an even pace at t=" + std::to_string(t));
        const Vector3 radial = (point - Centre).Normalized();
        EXPECT_NEAR(Vector3::Dot(spline->EvaluateTangent(t), radial), 0.0f, 1e-3f) << "tangent along the arc";
    }
    ExpectNear(spline->EvaluateTangent(0.0f), Vector3::Forward(), 1e-3f, "leaves heading +Z");
    ExpectNear(spline->EvaluateTangent(1.0f), Vector3::Right(), 1e-3f, "arrives heading +X");
}

INSTANTIATE_TEST_SUITE_P(PointCounts, SplineQuarterTurnTest, ::testing::Values(3, 4));

TEST_F(SplineTest, RelativePositionsGoByDistanceNotByControlPoint) {
    // The segments are 1 m and 9 m long, so the two ways of measuring differ widely: by point
    // index 0.5 would be at z = 1, by distance it is at z = 5. The second point itself lies at 1 /
    // 10 = 0.1.
    const Spline* spline = MakeSpline(scene, {{0, 0, 0}, {0, 0, 1}, {0, 0, 10}});
    EXPECT_NEAR(spline->Length(), 10.0f, 1e-4f);
    ExpectNear(spline->EvaluatePosition(0.5f), {0, 0, 5}, 1e-4f, "halfway is 5 m in, not at the second point");
    ExpectNear(spline->EvaluatePosition(0.05f), {0, 0, 0.5f}, 1e-4f, "inside the short first segment");
    EXPECT_NEAR(spline->ControlPointPosition(1), 0.1f, 1e-5f);
    EXPECT_NEAR(spline->GetControlPoint(1)->GetRelativePosition(), 0.1f, 1e-5f);
    EXPECT_NEAR(spline->DistanceToRelative(2.5f), 0.25f, 1e-6f);
    ExpectNear(spline->EvaluatePosition(-3.0f), {0, 0, 0}, 1e-6f, "clamped below");
    ExpectNear(spline->EvaluatePosition(7.0f), {0, 0, 10}, 1e-6f, "clamped above");
}

// The cache must notice every change to what the shape is made of, or a lift leaves its road behind.
TEST_F(SplineTest, FollowsItsPointsWhereverTheyMove) {
    SceneObject* lift = scene.CreateObject("Lift");
    Spline* spline = MakeSpline(scene, {{0, 0, 0}, {0, 0, 5}, {0, 0, 10}}, lift);
    ExpectNear(spline->EvaluatePosition(0.5f), {0, 0, 5}, 1e-4f, "before");

    lift->transform().SetPosition({0, 10, 0});
    ExpectNear(spline->EvaluatePosition(0.5f), {0, 10, 5}, 1e-4f, "raised with its parent");

    // A yaw of 90 degrees turns +Z into +X, so the last point at local (0, 0, 10) ends up at (10,
    // 10, 0), still raised by 10.
    lift->transform().SetEulerAngles({0, 90, 0});
    ExpectNear(spline->EvaluatePosition(1.0f), {10, 10, 0}, 1e-4f, "turned with its parent");

    spline->GetControlPoint(2)->transform().SetLocalPosition({0, 0, 20});
    EXPECT_NEAR(spline->Length(), 20.0f, 1e-3f) << "one point moved";

    // The out handle points back towards the start, so the curve leaves the middle point the wrong
    // way before it turns round. None of the points moves, so only the handle can account for the
    // extra length.
    ControlPoint* middle = spline->GetControlPoint(1);
    middle->handleMode = ControlPoint::HandleMode::Manual;
    middle->outHandle = {0, 0, -5};
    EXPECT_GT(spline->Length(), 20.1f) << "a handle pulled back makes a detour";
    middle->handleMode = ControlPoint::HandleMode::Auto;
    EXPECT_NEAR(spline->Length(), 20.0f, 1e-3f) << "back to smooth handles";

    SceneObject* extra = scene.CreateObject("Point3", &spline->gameObject());
    extra->transform().SetLocalPosition({0, 0, 30});
    extra->AddComponent<ControlPoint>();
    EXPECT_EQ(spline->ControlPointCount(), 4u);
    EXPECT_NEAR(spline->Length(), 30.0f, 1e-3f) << "a point added";

    // The point at z = 30 is now first, although it was added last. The order has to be read from
    // the hierarchy, not from the order of creation.
    extra->transform().SetSiblingIndex(0);
    EXPECT_EQ(spline->GetControlPoint(0), extra->GetComponent<ControlPoint>()) << "sibling order is road order";
    ExpectNear(spline->EvaluatePosition(0.0f), extra->transform().position(), 1e-4f, "starts at the moved point");

    scene.Destroy(extra);
    // Carries out the pending destruction at once, without stepping a frame. The spline then has
    // to drop the point by itself and be back at 20 m.
    internal::EngineAccess::FlushDestructions(scene);
    EXPECT_EQ(spline->ControlPointCount(), 3u);
    EXPECT_NEAR(spline->Length(), 20.0f, 1e-3f) << "a point removed";
}

// Handles are given in the point's own space so that they turn with it.
TEST_F(SplineTest, ManualHandlesTurnWithTheirPoint) {
    Spline* spline = MakeSpline(scene, {{0, 0, 0}, {Radius, 0, Radius}});
    // With this handle the middle of the curve is at x = (3 * 4.477 + 10) / 8 = 2.929 and z = (3 *
    // 5.523 + 30 + 10) / 8 = 7.071, which is 10 from the centre, as on a true circle.
    const float handle = 0.5523f * Radius;  // the Bezier handle of a quarter circle
    ControlPoint* start = spline->GetControlPoint(0);
    ControlPoint* end = spline->GetControlPoint(1);
    start->handleMode = ControlPoint::HandleMode::Manual;
    start->outHandle = {0, 0, handle};
    end->handleMode = ControlPoint::HandleMode::Manual;
    end->inHandle = {0, 0, -handle};
    end->transform().SetLocalEulerAngles({0, 90, 0});  // its forward is +X, so the in handle points to -X

    for (float t : {0.25f, 0.5f, 0.75f}) {
        EXPECT_NEAR(Vector3::Distance(spline->EvaluatePosition(t), Centre), Radius, 0.01f) << "t=" << t;
    }
    EXPECT_NEAR(spline->Length(), 0.5f * Mathf::Pi * Radius, 0.01f);
}

// The ramp rises 5 over 10, so a plain world up would not be square to it. Halfway to a roll of 90
// degrees is about 45, which puts up.x near -0.7. At the start there is no roll, and up.y is the
// cosine of the slope, about 0.894.
TEST_F(SplineTest, TiltedPointsBankTheRoadSquareToIt) {
    Spline* spline = MakeSpline(scene, {{0, 0, 0}, {0, 5, 10}});
    spline->GetControlPoint(1)->transform().SetLocalEulerAngles({0, 0, 90});
    const Vector3 up = spline->EvaluateUp(0.5f);
    EXPECT_NEAR(Vector3::Dot(up, spline->EvaluateTangent(0.5f)), 0.0f, 1e-4f) << "square to a ramp";
    EXPECT_NEAR(up.Magnitude(), 1.0f, 1e-4f);
    EXPECT_LT(up.x, -0.6f) << "banked halfway towards the end's roll, which turns up to -X";
    EXPECT_GT(up.y, 0.5f);
    EXPECT_NEAR(spline->EvaluateUp(0.0f).y, std::cos(std::atan2(5.0f, 10.0f)), 1e-3f) << "unbanked at the start";
}

// With no points the spline stands at its own object, here (3, 0, 0). With one it stands at that
// point, (1, 2, 3) moved by the holder to (4, 2, 3).
TEST_F(SplineTest, TooFewPointsAreReportedOnceAndStandStill) {
    const struct {
        std::vector<Vector3> points;
        Vector3 standsAt;
    } cases[] = {
        {{}, {3, 0, 0}},
        {{{1, 2, 3}}, {4, 2, 3}},
    };
    for (const auto& c : cases) {
        test::LogCapture log;
        SceneObject* holder = scene.CreateObject("Holder");
        holder->transform().SetPosition({3, 0, 0});
        const Spline* spline = MakeSpline(scene, c.points, holder, "Road");
        EXPECT_EQ(spline->Length(), 0.0f);
        ExpectNear(spline->EvaluatePosition(0.7f), c.standsAt, 1e-5f, "stands still");
        // Starts at a value other than the expected one, so the check below shows that
        // GetNearestPoint writes 0 even when there is no road to search.
        float relative = 0.5f;
        ExpectNear(spline->GetNearestPoint({50, 50, 50}, relative), c.standsAt, 1e-5f, "nearest");
        EXPECT_EQ(relative, 0.0f);
        // Moving the holder changes the world positions, so the next query cannot simply reuse the
        // old result. Working it out again must not log the error a second time.
        holder->transform().SetPosition({3, 1, 0});
        spline->EvaluatePosition(0.2f);
        ASSERT_EQ(log.Texts(Log::Level::Error).size(), 1u) << c.points.size() << " points, moved and asked again";
        EXPECT_EQ(log.Texts(Log::Level::Error)[0],
                  "Spline 'Holder/Road' has " + std::to_string(c.points.size()) +
                      " control point(s) and needs at least 2; until it has them it stands still, with length 0.");
    }
}

class SplineNearestPointTest : public SplineTest {
protected:
    // Under a moved parent, so that the query has to be in world space.
    SceneObject* parent = [this] {
        SceneObject* object = scene.CreateObject("Level");
        object->transform().SetPosition(Offset);
        return object;
    }();
    // Has to be declared after parent: members are initialized in the order of declaration, and
    // this one passes parent on.
    const Spline* spline = MakeSpline(scene, QuarterCircle(Radius, 3), parent);
    static constexpr Vector3 Offset{100.0f, 0.0f, 50.0f};
};

// Positions on the arc are angle over 90 degrees, so 30 gives 1/3 and 81 gives 0.9. Moving
// straight out, in or up from the arc leaves the nearest point unchanged, and queries past either
// end are clamped to 0 or 1.
TEST_F(SplineNearestPointTest, FindsThePointAndWhereItLies) {
    const struct {
        const char* what;
        Vector3 asked;
        Vector3 nearest;
        float relative;
    } cases[] = {
        {"on the curve", OnQuarterCircle(Radius, 30, Radius), OnQuarterCircle(Radius, 30, Radius), 1.0f / 3.0f},
        {"beside it, outside", OnQuarterCircle(Radius, 60, Radius + 3), OnQuarterCircle(Radius, 60, Radius),
         2.0f / 3.0f},
        {"beside it, inside", OnQuarterCircle(Radius, 45, Radius - 3), OnQuarterCircle(Radius, 45, Radius), 0.5f},
        {"above it", OnQuarterCircle(Radius, 81, Radius) + Vector3(0, 4, 0), OnQuarterCircle(Radius, 81, Radius), 0.9f},
        {"before the start", {-1, 0, -5}, {0, 0, 0}, 0.0f},
        {"beyond the end", {16, 0, 11}, {Radius, 0, Radius}, 1.0f},
    };
    for (const auto& c : cases) {
        float relative = -1.0f;
        // Offset is added to both the question and the expected answer, so a search done in the
        // spline's local space would miss by more than 100 m.
        const Vector3 nearest = spline->GetNearestPoint(c.asked + Offset, relative);
        ExpectNear(nearest, c.nearest + Offset, 3e-4f, c.what);
        EXPECT_NEAR(relative, c.relative, 2e-4f) << c.what;
        ExpectNear(spline->EvaluatePosition(relative), nearest, 2e-3f, std::string(c.what) + ", evaluated back");
    }
}

}  // namespace
}  // namespace rw
