/*
 * Drives the fixture's car onto a LiftMechanism and checks when it waits on the platform and when
 * it may drive off. Each test calls Build first, because StartLevel needs road A, and then steps
 * frames until the car stands on B. From there raised panel events act as the player's presses,
 * and the outcome is read from the car's speed, its spline and the lift's flag. The parameterized
 * suite repeats the drive with different first moves, to separate reaching the passing floor from
 * being let off elsewhere.
 */
#include <gtest/gtest.h>

#include "mechanisms/LiftMechanism.h"
#include "platform/physics/RigidBody.h"
#include "tests/vehicle/DriveFixture.h"
#include "ui/GamePanel.h"
#include "ui/PausePanel.h"

namespace rw::test {
namespace {

using Direction = LiftMechanism::LiftMoveDirection;
using Floor = LiftMechanism::LiftPosition;

constexpr float Cruising = VehicleController::DefaultSpeed;

// The lift piece as a level has it: road A (z 0 to 20) leads to the lift; the lift carries road B (z 20 to 30)
// with the entry volume on A past A's middle and B's end volume below it, and a kinematic body so that the lift
// hears the car leave its volumes; road C leaves at the upper floor (y 10).
class LiftDriveTest : public DriveFixture {
protected:
    // Builds car, roads and lift without starting the level. The order matters: B hangs below the
    // lift, so the lift must be in the scene before B is made, and the entry volume needs B as the
    // road it leads onto.
    void Build(Direction firstMove, bool comeDownWhateverHappens) {
        AddCar();
        a = &AddRoad(nullptr, "A", Vector3(0, 0, 0), Vector3(0, 0, 20));
        auto object = SceneObject::CreateDetached("Lift");
        auto* mechanism = object->AddComponent<LiftMechanism>();
        mechanism->mechanismColor = Mechanisms::MechanismColor::Red;
        mechanism->currentPosition = Floor::Mid;
        mechanism->passThroughPosition = Floor::Up;
        mechanism->moveDirection = firstMove;
        mechanism->neOlursaOlsunAsagiIn = comeDownWhateverHappens;
        object->AddComponent<RigidBody>()->SetKinematic(true);
        // Adopt takes over the detached object, whose fields are already set when it joins the
        // scene.
        lift = scene->Adopt(std::move(object), levelObject)->GetComponent<LiftMechanism>();
        b = &AddRoad(&lift->gameObject(), "B", Vector3(0, 0, 20), Vector3(0, 0, 30),
                     {std::nullopt, Vector3(0, 0, 28.5f)});
        AddEntry(lift->gameObject(), Vector3(0, 0, 15), b);
        // C's volume is 6 high, so at y 10 it spans 7 to 13 and a car still at y 0 passes below
        // it. Along z it follows B's end volume (28 to 29, then 29 to 30), so a raised car enters
        // C's border last.
        c = &AddRoad(nullptr, "C", Vector3(0, 10, 30), Vector3(0, 10, 80), {Vector3(0, 10, 29.5f), std::nullopt});
    }
    // The exact zero excludes a car that is still rolling, and the spline check excludes a stop on
    // A.
    bool StandingOnTheLift() { return OnSpline() == b && Speed() == 0.0f; }

    Spline* a = nullptr;
    Spline* b = nullptr;
    Spline* c = nullptr;
    LiftMechanism* lift = nullptr;
};

TEST_F(LiftDriveTest, DriveOnWaitOnTheMiddleOnePressDriveOffAtThePassingFloor) {
    Build(Direction::Up, false);
    StartLevel(*a);
    ASSERT_TRUE(RunUntil([&] { return controller->currentMechanism() != nullptr; }));
    EXPECT_TRUE(lift->isVehicleOnMechanism);
    EXPECT_FLOAT_EQ(Speed(), Cruising) << "the car keeps its speed into the lift";

    ASSERT_TRUE(RunUntil([&] { return StandingOnTheLift(); }));
    EXPECT_NEAR(Position(), 0.5f, 0.01f);
    EXPECT_TRUE(lift->isVehicleOnMechanism) << "leaving the entry volume is the first exit only";
    RunSeconds(1.0f);
    EXPECT_FLOAT_EQ(Speed(), 0.0f) << "it waits until the lift is passable";

    GamePanel::OnRedButtonClicked.Raise();
    // The checks bracket the move: after 18 frames the car must still stand, after 36 the lift
    // must be up, and 12 more let the car begin its ramp.
    RunSeconds(0.3f);
    EXPECT_FLOAT_EQ(Speed(), 0.0f) << "passable already, but the move has not finished";
    RunSeconds(0.3f);
    EXPECT_NEAR(CarPosition().y, 10.0f, 0.01f) << "the car rode up with the lift";
    RunSeconds(0.2f);
    EXPECT_GT(Speed(), 0.0f);
    EXPECT_FLOAT_EQ(controller->moveMultiplier(), VehicleController::MechanismSpeedFactor) << "slower while aboard";

    ASSERT_TRUE(RunUntil([&] { return OnSpline() == c; }));
    EXPECT_FLOAT_EQ(Follower().position, 0.0f);
    // Longer than the delay and ramp back to cruising, yet short enough that the car stays on C,
    // which is 50 long.
    RunSeconds(1.5f);
    EXPECT_FLOAT_EQ(Speed(), Cruising) << "off the mechanism the car ramps back to cruising speed";
    EXPECT_FALSE(lift->isVehicleOnMechanism) << "the second exit ended the stay";

    GamePanel::OnRedButtonClicked.Raise();
    RunSeconds(0.6f);
    EXPECT_NEAR(lift->transform().localPosition().y, 0.0f, 1e-3f) << "after the car left, a press brings it down";
}

struct DecisionCase {
    const char* name;
    Direction firstMove;
    bool comeDownWhateverHappens;
    bool drivesOff;
};

class LiftDecisionTest : public LiftDriveTest, public ::testing::WithParamInterface<DecisionCase> {};

// The press always comes while the car stands on B, so the cases differ in nothing but the lift's
// first move and its flag.
TEST_P(LiftDecisionTest, AfterOnePressTheCarLeavesOnlyWhenItMay) {
    const DecisionCase& d = GetParam();
    Build(d.firstMove, d.comeDownWhateverHappens);
    StartLevel(*a);
    ASSERT_TRUE(RunUntil([&] { return StandingOnTheLift(); }));
    GamePanel::OnRedButtonClicked.Raise();
    RunSeconds(0.7f);
    EXPECT_EQ(Speed() > 0.0f, d.drivesOff);
    if (d.drivesOff) {
        EXPECT_FLOAT_EQ(controller->moveMultiplier(), VehicleController::MechanismSpeedFactor);
        return;
    }
    // A further second catches a car that would leave late.
    RunSeconds(1.0f);
    EXPECT_FLOAT_EQ(Speed(), 0.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Floors, LiftDecisionTest,
    ::testing::Values(DecisionCase{"ToThePassingFloor", Direction::Up, false, true},
                      DecisionCase{"AwayFromIt", Direction::Down, false, false},
                      DecisionCase{"AwayFromItComingDownWhateverHappens", Direction::Down, true, true},
                      DecisionCase{"NowhereComingDownWhateverHappens", Direction::None, true, true}),
    [](const ::testing::TestParamInfo<DecisionCase>& info) { return info.param.name; });

// The lift has not moved, so it is not at its passing floor, and continuing must restore a
// standing car. 1.5 s would be enough for a complete ramp if one had been started.
TEST_F(LiftDriveTest, PauseOnTheLiftAndContinueKeepsTheCarAboard) {
    Build(Direction::Down, false);
    StartLevel(*a);
    ASSERT_TRUE(RunUntil([&] { return StandingOnTheLift(); }));
    GamePanel::OnPauseClicked.Raise();
    PausePanel::OnContinueClicked.Raise();
    RunSeconds(1.5f);
    EXPECT_FLOAT_EQ(Speed(), 0.0f) << "continuing must not drive the car off at the wrong floor";
    EXPECT_NEAR(Position(), 0.5f, 0.01f);
}

}  // namespace
}  // namespace rw::test
