#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "aids/RbSplineController.h"
#include "platform/physics/SphereCollider.h"
#include "tests/aids/AidsFixture.h"

namespace rw::test {
namespace {

// A body beside (or on) a straight spline along +Z from the origin to (0, 0, 40), and the velocity each physics step
// should add to it.
struct PullCase {
    const char* name;
    // The body's parent stands here; the body at `local` below it.
    Vector3 parent;
    Vector3 local;
    float mass;
    // Added per step, in units per second.
    Vector3 pull;
};

void PrintTo(const PullCase& value, std::ostream* out) {
    *out << value.name;
}

const PullCase Pulls[] = {
    {"onTheSpline", {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 10.0f}, 1.0f, {0.0f, 0.0f, 0.0f}},
    {"threeBeside", {0.0f, 0.0f, 0.0f}, {3.0f, 0.0f, 10.0f}, 1.0f, {-20.0f, 0.0f, 0.0f}},
    {"threeBesideAndHeavy", {0.0f, 0.0f, 0.0f}, {-3.0f, 0.0f, 10.0f}, 50.0f, {20.0f, 0.0f, 0.0f}},
    {"threeAbove", {0.0f, 0.0f, 0.0f}, {0.0f, 3.0f, 30.0f}, 1.0f, {0.0f, -20.0f, 0.0f}},
    // Beside the spline's middle in the world, far past its end in its parent's space: the pull is straight across,
    // not towards the spline's start.
    {"underAParentFarAlong", {0.0f, 0.0f, 100.0f}, {3.0f, 0.0f, -80.0f}, 1.0f, {-20.0f, 0.0f, 0.0f}},
};

class RbSplineControllerTest : public AidsFixture, public ::testing::WithParamInterface<PullCase> {
protected:
    RbSplineController& Rider() {
        Spline* spline = MakeSpline({Vector3(0.0f, 0.0f, 0.0f), Vector3(0.0f, 0.0f, 40.0f)});
        SceneObject* parent = Object("Parent", GetParam().parent);
        RigidBody* body = FloatingBody("Body", GetParam().parent + GetParam().local, parent);
        body->SetMass(GetParam().mass);
        body->gameObject().AddComponent<SphereCollider>()->SetRadius(0.5f);
        auto* rider = body->gameObject().AddComponent<RbSplineController>();
        rider->Spline = spline;
        return *rider;
    }
};

// Two steps: the pull adds up, and the body has not yet crossed the spline (0.4 then 0.8 units a step).
TEST_P(RbSplineControllerTest, EachPhysicsStepAddsTheImpulseTowardsTheNearestPoint) {
    RbSplineController& rider = Rider();
    EXPECT_EQ(rider.impulse, 20.0f);
    Steps(1);
    ASSERT_EQ(rider.rb.Get(), rider.GetComponent<RigidBody>()) << "found before the first frame";
    ExpectNear(rider.rb->velocity(), GetParam().pull, 1e-3f, "after one step");
    Steps(1);
    ExpectNear(rider.rb->velocity(), GetParam().pull * 2.0f, 1e-3f, "after two steps");
    EXPECT_TRUE(log.Lines().empty());
}

INSTANTIATE_TEST_SUITE_P(Table, RbSplineControllerTest, ::testing::ValuesIn(Pulls),
                         [](const auto& info) { return std::string(info.param.name); });

// Kicked off the spline, the body is pulled back and keeps close to it rather than flying off.
TEST_F(AidsFixture, AKickedBodyStaysCloseToItsSpline) {
    Spline* spline = MakeSpline({Vector3(0.0f, 0.0f, 0.0f), Vector3(0.0f, 0.0f, 40.0f)});
    RigidBody* body = FloatingBody("Body", Vector3(0.0f, 0.0f, 20.0f));
    body->gameObject().AddComponent<RbSplineController>()->Spline = spline;
    Steps(1);
    body->SetVelocity(Vector3(6.0f, 0.0f, 0.0f));
    float farthest = 0.0f;
    for (int step = 0; step < 100; ++step) {
        Steps(1);
        farthest = std::max(farthest, std::fabs(body->position().x));
    }
    EXPECT_LT(farthest, 1.5f);
    EXPECT_NEAR(body->position().z, 20.0f, 1e-3f) << "nothing pulls it along the road";
}

TEST_F(AidsFixture, ARiderWithoutASplineSaysSoOnceAndLeavesItsBodyAlone) {
    RigidBody* body = FloatingBody("Body", Vector3(3.0f, 0.0f, 0.0f));
    body->gameObject().AddComponent<RbSplineController>();
    Steps(3);
    ExpectNear(body->velocity(), Vector3::Zero(), 1e-6f, "velocity");
    EXPECT_EQ(log.Texts(Log::Level::Error),
              std::vector<std::string>{"RbSplineController on 'Body' has no Spline to keep its body to; set it."});
}

}  // namespace
}  // namespace rw::test
