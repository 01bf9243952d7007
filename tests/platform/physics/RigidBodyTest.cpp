/*
 * Drives bodies through a small scene and checks the poses and velocities RigidBody reports under
 * forces, gravity, kinematic moves, interpolation, swept collision and refused values. A test
 * builds its objects with the fixture's helpers or with BoxBody, steps a known number of times and
 * compares the result with figures worked out for a fixed step of 0.02 s. Two poses are told
 * apart: body->position() is the physics pose, transform().position() the one shown, and they can
 * differ between steps. Tables of cases cover the settings that come in several modes.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/physics/Physics.h"
#include "tests/platform/math/MathPrinters.h"
#include "tests/platform/physics/PhysicsFixture.h"
#include "tests/support/LogCapture.h"

namespace rw::test {
namespace {

class RigidBodyTest : public PhysicsFixture {
protected:
    // A unit box on a body of its own, at `position`.
    RigidBody* BoxBody(const std::string& name, const Vector3& position, bool kinematic, bool gravity) {
        SceneObject* object = Object(name, position);
        Box(object, Vector3::One(), false);
        return Body(object, kinematic, gravity);
    }
};

// The ground box is 1 thick around y -0.5, so its top lies at 0 and the car's centre must settle
// at 0.5, half its height. The drop from 3 is therefore 2.5, which takes about 0.71 s.
TEST_F(RigidBodyTest, ReleasedCarFallsPushedForwardAndComesToRestOnASolidBox) {
    StaticBox("Ground", Vector3(0, -0.5f, 0), Vector3(20, 1, 20), false);
    SceneObject* car = Car(Vector3(0, 3, 0));
    RigidBody* body = car->GetComponent<RigidBody>();
    // As the vehicle sets itself up: gravity, kinematic, interpolated, swept.
    body->SetInterpolation(RigidBody::Interpolation::Interpolate);
    body->SetCollisionDetection(RigidBody::CollisionDetection::ContinuousDynamic);
    scene.StepFrames(30);
    EXPECT_FLOAT_EQ(car->transform().position().y, 3.0f) << "kinematic: only its transform moves it";

    // The road ends: released to physics with a one-step push along the world's forward axis.
    body->SetKinematic(false);
    // On a mass of 1 this step gives 1 * 0.02 = 0.02 units a second. Over a fall of 0.71 s the car
    // drifts some 0.014, which lies between the limits of 0 and 0.05 tested below.
    body->AddForce(Vector3(0, 0, 1));
    scene.StepFrames(60);
    EXPECT_LT(car->transform().position().y, 2.0f) << "falling after a second";
    scene.StepFrames(120);

    // Both poses are read once the car has settled. With interpolation on, the transform can trail
    // the body during the fall, so they are bound to agree only at rest.
    EXPECT_NEAR(body->position().y, 0.5f, 0.02f) << "the box's bottom rests on the ground's top";
    EXPECT_NEAR(car->transform().position().y, 0.5f, 0.02f);
    EXPECT_LT(body->velocity().Magnitude(), 0.01f);
    EXPECT_GT(body->position().z, 0.0f) << "the push moved it forward";
    EXPECT_LT(body->position().z, 0.05f) << "a force of 1 for one step is a nudge, not a shove";
    EXPECT_TRUE(Quaternion::Approximately(body->rotation(), Quaternion::Identity(), 1.0f)) << "it landed flat";
}

TEST_F(RigidBodyTest, ForceActsForOneStepOnly) {
    RigidBody* body = BoxBody("Box", Vector3::Zero(), false, false);
    body->SetMass(2.0f);
    body->AddForce(Vector3(4, 0, -6));
    EXPECT_EQ(body->velocity(), Vector3::Zero()) << "a force waits for the step";

    Steps(1);
    // (4, 0, -6) / 2 * 0.02 = (0.04, 0, -0.06). Gravity is off, so nothing else adds to it.
    const Vector3 once = Vector3(4, 0, -6) / 2.0f * Time::fixedDeltaTime;
    EXPECT_TRUE(Vector3::Approximately(body->velocity(), once, 1e-6f)) << "F / m * dt, once";
    // If the force stayed on, three further steps would bring x to 0.16.
    Steps(3);
    EXPECT_TRUE(Vector3::Approximately(body->velocity(), once, 1e-6f)) << "and never again";
}

struct ForceModeCase {
    const char* name;
    RigidBody::ForceMode mode;
    // Velocity along x right after AddForce((2, 0, 0)) on a body of 4 kg, and after the next step.
    float atOnce;
    float afterStep;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the
// struct. Without it a failing case would be printed as raw bytes.
void PrintTo(const ForceModeCase& c, std::ostream* os) {
    *os << c.name;
}

// The fixture already derives from ::testing::Test. TestWithParam would bring in that base a
// second time, so WithParamInterface is added instead.
class ForceModeTest : public RigidBodyTest, public ::testing::WithParamInterface<ForceModeCase> {};

TEST_P(ForceModeTest, ChangesVelocityAsItsModeSays) {
    const ForceModeCase& c = GetParam();
    RigidBody* body = BoxBody("Box", Vector3::Zero(), false, false);
    body->SetMass(4.0f);
    body->AddForce(Vector3(2, 0, 0), c.mode);
    EXPECT_NEAR(body->velocity().x, c.atOnce, 1e-6f);
    Steps(1);
    EXPECT_NEAR(body->velocity().x, c.afterStep, 1e-6f);
    EXPECT_EQ(body->velocity().y, 0.0f);
}

// Force gives 2 / 4 * 0.02 = 0.01 and acceleration 2 * 0.02 = 0.04, both at the step. Impulse
// gives 2 / 4 = 0.5 and velocityChange 2, both at once, and the step must not apply them again.
// The names end up in test names, so they must be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Table, ForceModeTest,
    ::testing::Values(ForceModeCase{"force", RigidBody::ForceMode::Force, 0.0f, 2.0f / 4.0f * 0.02f},
                      ForceModeCase{"acceleration", RigidBody::ForceMode::Acceleration, 0.0f, 2.0f * 0.02f},
                      ForceModeCase{"impulse", RigidBody::ForceMode::Impulse, 0.5f, 0.5f},
                      ForceModeCase{"velocityChange", RigidBody::ForceMode::VelocityChange, 2.0f, 2.0f}),
    [](const auto& info) { return std::string(info.param.name); });

// A kinematic body's velocity is the distance it moved divided by the step: 0.1 / 0.02 = 5. The
// velocity set by hand also has a y of 5, so it is the zeros in x and z that show it was ignored.
TEST_F(RigidBodyTest, KinematicBodyIgnoresForcesAndGravityAndTakesTheVelocityOfItsMoves) {
    RigidBody* body = BoxBody("Lift", Vector3::Zero(), true, true);
    body->AddForce(Vector3(100, 0, 0));
    body->AddForce(Vector3(100, 0, 0), RigidBody::ForceMode::VelocityChange);
    body->SetVelocity(Vector3(5, 5, 5));
    body->MovePosition(Vector3(0, 0.1f, 0));
    EXPECT_EQ(body->transform().position(), Vector3(0, 0.1f, 0)) << "the transform goes there at once";

    Steps(1);
    EXPECT_EQ(body->position(), Vector3(0, 0.1f, 0));
    EXPECT_TRUE(Vector3::Approximately(body->velocity(), Vector3(0, 0.1f / 0.02f, 0), 1e-4f));
    Steps(1);
    EXPECT_EQ(body->position(), Vector3(0, 0.1f, 0)) << "no gravity, no force";
    EXPECT_EQ(body->velocity(), Vector3::Zero()) << "it stood still this step";
}

// Steps 0 and 1 run without a dynamic body, 2 to 4 with one, 5 and 6 without again. Zero moves
// stand at both switches, steps 2 and 5, where a move carried over would show as 5 units a second
// instead of 0.
TEST_F(RigidBodyTest, KinematicVelocityFollowsEachStepsMoveAsADynamicBodyComesAndGoes) {
    // Without a dynamic body Bullet is not stepped and kinematic bodies work out their velocities themselves: a
    // dynamic body arriving or leaving right after a move must neither carry that move over nor lose it.
    const Vector3 moves[] = {Vector3(0, 0.1f, 0), Vector3(0, 0.1f, 0), Vector3::Zero(),    Vector3(0.2f, 0, 0),
                             Vector3(0, 0, 0.1f), Vector3::Zero(),     Vector3(0, 0, 0.1f)};
    RigidBody* lift = BoxBody("Lift", Vector3::Zero(), true, true);
    RigidBody* visitor = nullptr;
    for (size_t step = 0; step < std::size(moves); ++step) {
        if (step == 2) {
            // Far below and without gravity, the visitor touches nothing. It matters just by being
            // dynamic.
            visitor = BoxBody("Visitor", Vector3(0, -100, 0), false, false);
        }
        if (step == 5) {
            visitor->SetKinematic(true);
        }
        lift->MovePosition(lift->position() + moves[step]);
        Steps(1);
        EXPECT_TRUE(Vector3::Approximately(lift->velocity(), moves[step] / 0.02f, 1e-3f)) << "step " << step;
    }
}

struct PartsCase {
    const char* name;
    // What happens to the bridge's parts between the first steps and the drop.
    std::function<void(SceneObject& left, SceneObject& right)> change;
    // Where each ball comes to rest: on the left part, on the right one; none where it falls through.
    std::optional<float> leftRest;
    std::optional<float> rightRest;
};

void PrintTo(const PartsCase& c, std::ostream* os) {
    *os << c.name;
}

class RigidBodyPartsTest : public RigidBodyTest, public ::testing::WithParamInterface<PartsCase> {};

// A slab 0.2 thick has its top at 0.1, so a ball of radius 0.25 rests with its centre at 0.35 plus
// whatever the slab has risen. The bridge object itself stays put; the new places of its parts
// have to reach physics on their own.
TEST_P(RigidBodyPartsTest, ABallLandsOnThePartsOfAKinematicBodyWhereTheyAreNow) {
    // A bridge of two slabs on one kinematic body, its parts moved within it as a press moves them, step by step.
    SceneObject* bridge = Object("Bridge", Vector3::Zero());
    Body(bridge, true);
    SceneObject* left = StaticBox("Left", Vector3(-2, 0, 0), Vector3(2, 0.2f, 2), false, bridge);
    SceneObject* right = StaticBox("Right", Vector3(2, 0, 0), Vector3(2, 0.2f, 2), false, bridge);
    for (int step = 0; step < 5; ++step) {
        GetParam().change(*left, *right);
        Steps(1);
    }
    std::vector<RigidBody*> balls;
    for (const float x : {-2.0f, 2.0f}) {
        SceneObject* ball = Object("Ball", Vector3(x, 6, 0));
        ball->AddComponent<SphereCollider>()->SetRadius(0.25f);
        balls.push_back(Body(ball, false));
    }
    // 150 steps are 3 s. The drop from 6 to 0.35 takes about 1.1 s, and a ball that meets nothing
    // falls some 44 units, far below the -5 tested.
    Steps(150);
    const std::optional<float> rests[] = {GetParam().leftRest, GetParam().rightRest};
    for (size_t i = 0; i < balls.size(); ++i) {
        if (rests[i]) {
            EXPECT_NEAR(balls[i]->position().y, *rests[i], 0.05f) << "ball " << i;
        } else {
            EXPECT_LT(balls[i]->position().y, -5.0f) << "ball " << i;
        }
    }
}

// Here the ball is already lying on the part while it moves. The slab climbs 0.02 a step for 50
// steps, so the ball must end 1 higher: 0.35 + 1 = 1.35.
TEST_F(RigidBodyTest, ABallRestingOnAPartOfAKinematicBodyRisesWithIt) {
    SceneObject* bridge = Object("Bridge", Vector3::Zero());
    Body(bridge, true);
    StaticBox("Left", Vector3(-2, 0, 0), Vector3(2, 0.2f, 2), false, bridge);
    SceneObject* right = StaticBox("Right", Vector3(2, 0, 0), Vector3(2, 0.2f, 2), false, bridge);
    SceneObject* ball = Object("Ball", Vector3(2, 0.35f, 0));
    ball->AddComponent<SphereCollider>()->SetRadius(0.25f);
    RigidBody* body = Body(ball, false);
    Steps(20);
    ASSERT_NEAR(body->position().y, 0.35f, 0.05f);

    for (int step = 0; step < 50; ++step) {
        right->transform().Translate(Vector3(0, 0.02f, 0));
        Steps(1);
    }
    Steps(20);
    EXPECT_NEAR(body->position().y, 1.35f, 0.1f) << "lifted by the part, not left behind in it";
    EXPECT_NEAR(body->position().x, 2.0f, 0.1f);
}

// `change` runs five times before the balls drop. 5 * 0.5 = 2.5 puts the right ball at 2.85; 5 *
// 0.2 and 5 * 0.4 give 1.35 and 2.35. In the last row the slab ends 5 along z, out of reach of a
// ball at z 0, and its collider is off as well.
INSTANTIATE_TEST_SUITE_P(Table, RigidBodyPartsTest,
                         ::testing::Values(PartsCase{"nothingMoves", [](SceneObject&, SceneObject&) {}, 0.35f, 0.35f},
                                           PartsCase{"theRightPartRises",
                                                     [](SceneObject&, SceneObject& right) {
                                                         right.transform().Translate(Vector3(0, 0.5f, 0));
                                                     },
                                                     0.35f, 2.85f},
                                           PartsCase{"bothPartsRise",
                                                     [](SceneObject& left, SceneObject& right) {
                                                         left.transform().Translate(Vector3(0, 0.2f, 0));
                                                         right.transform().Translate(Vector3(0, 0.4f, 0));
                                                     },
                                                     1.35f, 2.35f},
                                           PartsCase{"theRightPartSwingsAwayAndItsColliderGoes",
                                                     [](SceneObject&, SceneObject& right) {
                                                         right.transform().Translate(Vector3(0, 0, 1));
                                                         right.GetComponent<BoxCollider>()->SetEnabled(false);
                                                     },
                                                     0.35f, std::nullopt}),
                         [](const auto& info) { return std::string(info.param.name); });

// The boxes start 0.2 apart, a gap the pusher closes in five steps of 0.04. It ends at -0.2 with
// its face at 0.3, so a crate that was pushed and not passed through has its centre at 0.8 or
// beyond. Neither has gravity, so no floor is needed.
TEST_F(RigidBodyTest, KinematicBodyPushesADynamicOneButNotTheOtherWayRound) {
    RigidBody* pusher = BoxBody("Pusher", Vector3(-1.2f, 0, 0), true, false);
    RigidBody* crate = BoxBody("Crate", Vector3::Zero(), false, false);
    for (int step = 1; step <= 25; ++step) {
        pusher->MovePosition(Vector3(-1.2f + 0.04f * static_cast<float>(step), 0, 0));
        Steps(1);
    }
    EXPECT_GT(crate->position().x, 0.5f) << "the kinematic body shoved the crate ahead";
    EXPECT_NEAR(pusher->position().x, -0.2f, 1e-5f) << "and kept exactly to its own path";
}

// Writing a dynamic body's transform is a jump: the body's pose follows before any step, and the
// distance must not turn into speed as it does for a kinematic body. One step at 1 unit a second
// then adds 0.02.
TEST_F(RigidBodyTest, MovingADynamicBodysTransformTeleportsItAndKeepsItsVelocity) {
    RigidBody* body = BoxBody("Box", Vector3::Zero(), false, false);
    body->SetVelocity(Vector3(1, 0, 0));
    Steps(1);
    body->transform().SetPosition(Vector3(10, 5, 0));
    EXPECT_EQ(body->position(), Vector3(10, 5, 0));
    Steps(1);
    EXPECT_NEAR(body->position().x, 10.02f, 1e-5f);
    EXPECT_NEAR(body->position().y, 5.0f, 1e-5f);
    EXPECT_EQ(body->velocity(), Vector3(1, 0, 0));
}

// Gravity changes after both bodies exist, so a body must not keep the value it was created under.
// One step gives -20 * 0.02 = -0.4, and the second body gets just that after its own first step
// with gravity.
TEST_F(RigidBodyTest, GravityComesFromTheSceneAndOnlyForBodiesThatUseIt) {
    RigidBody* falling = BoxBody("Falling", Vector3::Zero(), false, true);
    RigidBody* floating = BoxBody("Floating", Vector3(5, 0, 0), false, false);
    EXPECT_EQ(Physics::gravity(), Vector3(0, -9.81f, 0));
    Physics::SetGravity(Vector3(0, -20, 0));

    Steps(1);
    EXPECT_NEAR(falling->velocity().y, -20.0f * 0.02f, 1e-5f);
    EXPECT_EQ(floating->velocity(), Vector3::Zero());
    floating->SetUseGravity(true);
    Steps(1);
    EXPECT_NEAR(floating->velocity().y, -20.0f * 0.02f, 1e-5f) << "switched on, it takes the scene's gravity";
}

struct ShownCase {
    const char* name;
    RigidBody::Interpolation mode;
    // Sign of (shown height - true height) between steps while the body falls: +1 behind, -1 ahead, 0 same.
    int shown;
};

void PrintTo(const ShownCase& c, std::ostream* os) {
    *os << c.name;
}

class InterpolationTest : public RigidBodyTest, public ::testing::WithParamInterface<ShownCase> {};

// Frames of 1/60 s are shorter than steps of 1/50 s, so a frame holds at most one step. The
// reference falls beside the shown body, and their heights are compared exactly: how a pose is
// shown must not feed back into the motion.
TEST_P(InterpolationTest, ShowsThePoseBetweenStepsWithoutChangingHowTheBodyMoves) {
    RigidBody* reference = BoxBody("Reference", Vector3(-5, 10, 0), false, true);
    RigidBody* shown = BoxBody("Shown", Vector3(5, 10, 0), false, true);
    shown->SetInterpolation(GetParam().mode);
    int framesShownApart = 0;
    float stepBefore = 10.0f;
    float lastStep = 10.0f;
    for (int frame = 0; frame < 40; ++frame) {
        scene.Step(1.0f / 60.0f);
        ASSERT_EQ(shown->position().y, reference->position().y) << "frame " << frame << ": the true poses agree";
        const float shownHeight = shown->transform().position().y;
        const float trueHeight = shown->position().y;
        // A falling body is lower after each step, so a changed height marks a new step. In a
        // frame without one, both heights are kept.
        if (trueHeight != lastStep) {
            stepBefore = lastStep;
            lastStep = trueHeight;
        }
        // Near a height of 10 neighbouring floats lie about 1e-6 apart, so smaller differences
        // count as none. Frames where the poses coincide, such as the first, before any step has
        // run, are not judged.
        const int sign = shownHeight > trueHeight + 1e-6f ? 1 : (shownHeight < trueHeight - 1e-6f ? -1 : 0);
        if (sign != 0) {
            ++framesShownApart;
            EXPECT_EQ(sign, GetParam().shown) << "frame " << frame;
        }
        if (GetParam().mode == RigidBody::Interpolation::Interpolate) {
            EXPECT_LE(shownHeight, stepBefore + 1e-5f) << "frame " << frame << ": between the last two steps";
        }
    }
    // The loop skips equal poses, so a mode that did nothing would pass it. This demands at least
    // one visible difference from the other modes and none from None.
    EXPECT_EQ(framesShownApart > 0, GetParam().shown != 0);
}

INSTANTIATE_TEST_SUITE_P(Table, InterpolationTest,
                         ::testing::Values(ShownCase{"none", RigidBody::Interpolation::None, 0},
                                           ShownCase{"interpolate", RigidBody::Interpolation::Interpolate, 1},
                                           ShownCase{"extrapolate", RigidBody::Interpolation::Extrapolate, -1}),
                         [](const auto& info) { return std::string(info.param.name); });

struct SweepCase {
    const char* name;
    RigidBody::CollisionDetection mode;
    bool stopsAtTheWall;
};

void PrintTo(const SweepCase& c, std::ostream* os) {
    *os << c.name;
}

class CollisionDetectionTest : public RigidBodyTest, public ::testing::WithParamInterface<SweepCase> {};

// The wall spans x 3.975 to 4.025. Stepped discretely, the ball is at 3, reaching 3.2, and next at
// 6, with its back at 5.8, so no step ever sees an overlap. A swept mode has to find the wall in
// between.
TEST_P(CollisionDetectionTest, ContinuousModesStopAFastBallAtAThinWall) {
    // 150 units a second is 3 a step: a discrete step jumps from in front of the 5 cm wall to behind it.
    StaticBox("Wall", Vector3(4, 0, 0), Vector3(0.05f, 4, 4), false);
    SceneObject* ball = Object("Ball", Vector3::Zero());
    ball->AddComponent<SphereCollider>()->SetRadius(0.2f);
    RigidBody* body = Body(ball, false, false);
    body->SetCollisionDetection(GetParam().mode);
    body->SetVelocity(Vector3(150, 0, 0));

    Steps(5);
    EXPECT_EQ(body->position().x < 4.0f, GetParam().stopsAtTheWall) << "x = " << body->position().x;
}

INSTANTIATE_TEST_SUITE_P(
    Table, CollisionDetectionTest,
    ::testing::Values(SweepCase{"discrete", RigidBody::CollisionDetection::Discrete, false},
                      SweepCase{"continuous", RigidBody::CollisionDetection::Continuous, true},
                      SweepCase{"continuousDynamic", RigidBody::CollisionDetection::ContinuousDynamic, true},
                      SweepCase{"continuousSpeculative", RigidBody::CollisionDetection::ContinuousSpeculative, true}),
    [](const auto& info) { return std::string(info.param.name); });

// 3 + 4 / 2 * 0.02 = 3.04 comes out only if the mass, the velocity and the waiting force were all
// kept while the body was disabled.
TEST_F(RigidBodyTest, SettingsMadeOutsideTheSceneApplyWhenTheBodyEnters) {
    SceneObject* box = Object("Box", Vector3::Zero());
    Box(box, Vector3::One(), false);
    RigidBody* body = Body(box, false, false);
    body->SetEnabled(false);
    body->SetMass(2.0f);
    body->SetVelocity(Vector3(0, 0, 3));
    body->AddForce(Vector3(0, 0, 4));
    body->SetEnabled(true);

    Steps(1);
    EXPECT_TRUE(Vector3::Approximately(body->velocity(), Vector3(0, 0, 3 + 4.0f / 2.0f * 0.02f), 1e-6f));
}

// The moves give 0.16 / 0.02 = 8 units a second, which the release must drop. The check after a
// further step catches a speed that was hidden but not cleared.
TEST_F(RigidBodyTest, ReleasedFromKinematicABodyStartsAtRest) {
    RigidBody* body = BoxBody("Box", Vector3::Zero(), true, false);
    for (int step = 1; step <= 5; ++step) {
        body->MovePosition(Vector3(0, 0, 0.16f * static_cast<float>(step)));
        Steps(1);
    }
    ASSERT_GT(body->velocity().z, 7.0f) << "moving at 8 a second while kinematic";
    body->SetKinematic(false);
    EXPECT_EQ(body->velocity(), Vector3::Zero());
    Steps(1);
    EXPECT_EQ(body->velocity(), Vector3::Zero());
}

struct BadValueCase {
    const char* name;
    std::function<void(RigidBody&)> act;
    const char* error;
};

void PrintTo(const BadValueCase& c, std::ostream* os) {
    *os << c.name;
}

class RigidBodyBadValueTest : public RigidBodyTest, public ::testing::WithParamInterface<BadValueCase> {};

TEST_P(RigidBodyBadValueTest, IsRefusedWithOneErrorAndChangesNothing) {
    RigidBody* body = BoxBody("Crate", Vector3::Zero(), false, false);
    body->SetMass(3.0f);
    // The capture starts after the valid set-up, so the list of exactly one error covers the bad
    // call and the steps after it.
    LogCapture capture;
    GetParam().act(*body);
    // Two steps let a bad value that was stored instead of refused reach velocity and position. A
    // NaN there would fail the comparisons below, as it equals nothing.
    Steps(2);
    EXPECT_EQ(capture.Texts(Log::Level::Error), std::vector<std::string>{GetParam().error});
    EXPECT_EQ(body->mass(), 3.0f);
    EXPECT_EQ(body->velocity(), Vector3::Zero());
    EXPECT_EQ(body->position(), Vector3::Zero());
}

INSTANTIATE_TEST_SUITE_P(
    Table, RigidBodyBadValueTest,
    ::testing::Values(
        BadValueCase{"zeroMass", [](RigidBody& body) { body.SetMass(0.0f); },
                     "RigidBody.SetMass on 'Crate': the mass must be a positive number, got 0; it stays 3."},
        BadValueCase{"negativeMass", [](RigidBody& body) { body.SetMass(-1.5f); },
                     "RigidBody.SetMass on 'Crate': the mass must be a positive number, got -1.5; it stays 3."},
        BadValueCase{"nanMass", [](RigidBody& body) { body.SetMass(std::nanf("")); },
                     "RigidBody.SetMass on 'Crate': the mass must be a positive number, got nan; it stays 3."},
        BadValueCase{
            "infiniteForce",
            [](RigidBody& body) { body.AddForce(Vector3(Mathf::Infinity, 0, 0), RigidBody::ForceMode::Impulse); },
            "RigidBody.AddForce on 'Crate': (inf, 0, 0) is not a finite vector; ignored."},
        BadValueCase{"nanVelocity", [](RigidBody& body) { body.SetVelocity(Vector3(0, std::nanf(""), 0)); },
                     "RigidBody.SetVelocity on 'Crate': (0, nan, 0) is not a finite vector; ignored."}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace rw::test
