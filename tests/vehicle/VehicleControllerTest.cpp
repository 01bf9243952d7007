/*
 * Drives the fixture's car through small levels and checks how it reacts to starting, road
 * borders, falls, gates, pauses, pickups, the finish and a restart. Apart from the first test,
 * which stops once the car is built, the tests place roads and volumes, start the level, step
 * frames at 60 per second and then read the car's state or the fixture's counters. Button presses
 * are raised as static panel events, so no panel has to be in the scene. A gate without any motion
 * of its own stands in for a mechanism, which leaves the car's timing as the thing measured.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mechanisms/Mechanisms.h"
#include "platform/physics/RigidBody.h"
#include "tests/vehicle/DriveFixture.h"
#include "ui/GamePanel.h"
#include "ui/PausePanel.h"

namespace rw::test {
namespace {

// JunctionTest expects about 8 units of travel in one second at this speed; the distances worked
// out in the comments below use that figure.
constexpr float Cruising = VehicleController::DefaultSpeed;
constexpr float OnMechanism = Cruising * VehicleController::MechanismSpeedFactor;

// A mechanism whose motion is instant: each press flips it between passable and not, then announces.
class Gate : public Mechanisms {
public:
    bool passable = false;
    bool waitsBefore = true;
    void MechanismAction() override {
        // The flip comes before the base call, so whoever hears the announcement and asks
        // IsPassable gets the new state.
        passable = !passable;
        Mechanisms::MechanismAction();
    }
    bool IsPassable() const override { return passable; }
    bool IsWaitingBeforeMechanism() const override { return waitsBefore; }
};

using VehicleControllerTest = DriveFixture;

// No level is started and no frame is stepped, so all of this must be in place as soon as the
// component is added. The waiting trigger sits at half of the spline and works in both directions,
// so a road driven backward stops the car there too.
TEST_F(VehicleControllerTest, SetUpTagsTheBodyAndPutsTheWaitingTriggerFirst) {
    VehicleController& car = AddCar();
    EXPECT_EQ(car.gameObject().Find("Model/Body")->tag, "Vehicle");
    auto* body = car.GetComponent<RigidBody>();
    ASSERT_NE(body, nullptr);
    EXPECT_TRUE(body->isKinematic());
    EXPECT_TRUE(body->useGravity());
    EXPECT_EQ(body->collisionDetection(), RigidBody::CollisionDetection::ContinuousDynamic);
    ASSERT_EQ(Follower().triggers.size(), 1u);
    EXPECT_EQ(Follower().triggers[0]->name, "Waiting");
    EXPECT_FLOAT_EQ(Follower().triggers[0]->position, 0.5f);
    EXPECT_EQ(Follower().triggers[0]->directions, PositionTrigger::Directions::Both);
    EXPECT_TRUE(log.Contains(Log::Level::Warning, "no selected vehicle"));
}

// Bounds on the speed a number of frames after the tap. The delay is 3 frames and the ramp 60:
// frame 2 is still inside the delay, frame 33 is half way through the ramp (1 - 0.5 * 0.5 = 0.75),
// and frame 63 is its end. The 0.4 margin covers a few frames of offset, as one frame there
// changes the speed by about a sixtieth of Cruising.
struct RampCase {
    int framesAfterTap;
    float minSpeed;
    float maxSpeed;
};

class RampTest : public DriveFixture, public ::testing::WithParamInterface<RampCase> {};

TEST_P(RampTest, TapToPlayRampsToCruisingSpeedAfterTheDelay) {
    AddCar();
    // The road is long enough that its end plays no part, even in the 200-frame case.
    StartLevel(AddRoad(nullptr, "A", Vector3(0, 0, 0), Vector3(0, 0, 400)));
    scene->StepFrames(GetParam().framesAfterTap);
    EXPECT_GE(Speed(), GetParam().minSpeed);
    EXPECT_LE(Speed(), GetParam().maxSpeed);
}

// 1 s ramps after a 0.05 s delay, out-quad: three quarters of the way at half the ramp.
INSTANTIATE_TEST_SUITE_P(Frames, RampTest,
                         ::testing::Values(RampCase{2, 0.0f, 0.0f}, RampCase{4, 0.0f, 0.5f},
                                           RampCase{33, 0.75f * Cruising - 0.4f, 0.75f * Cruising + 0.4f},
                                           RampCase{63, Cruising, Cruising}, RampCase{200, Cruising, Cruising}));

struct JunctionCase {
    const char* name;
    // Where the next road's volume stands relative to the end of the car's road (z = 20).
    float ownEndBorderZ;
    float nextBorderZ;
    // The next road runs away from the joint (entered at its beginning) or towards it (entered at its end).
    bool nextRunsAway;
    bool changesRoad;
    Spline::Direction expectedDirection;
};

class JunctionTest : public DriveFixture, public ::testing::WithParamInterface<JunctionCase> {};

// The border entered last before the joint decides. The volumes are 1 long and the car's body
// reaches 1 ahead of it, so with borders at 18 and 19.5 the car touches the first at z 16.5 and
// the second at z 18. If B's volume comes second, the car goes on to B; if A's own comes second,
// it cancels B and the car falls.
TEST_P(JunctionTest, BorderVolumesChooseTheNextRoad) {
    const JunctionCase& c = GetParam();
    AddCar();
    Spline& a =
        AddRoad(nullptr, "A", Vector3(0, 0, 0), Vector3(0, 0, 20), {std::nullopt, Vector3(0, 0, c.ownEndBorderZ)});
    const Vector3 joint(0, 0, 20);
    const Vector3 far(0, 0, 60);
    const Vector3 nextVolume(0, 0, c.nextBorderZ);
    // In both forms B touches the joint, but the point order differs. With the far point first,
    // the joint is B's end, so the volume goes after the points and the car must enter at position
    // 1 and drive backward.
    Spline& b = c.nextRunsAway ? AddRoad(nullptr, "B", joint, far, {nextVolume, std::nullopt})
                               : AddRoad(nullptr, "B", far, joint, {std::nullopt, nextVolume});
    StartLevel(a);
    // Waits for either outcome, a new spline or a disabled follower, so a wrong choice shows up in
    // the checks below and not as a timeout.
    ASSERT_TRUE(RunUntil([&] { return OnSpline() != &a || !Follower().enabled(); }));
    if (!c.changesRoad) {
        EXPECT_FALSE(Follower().enabled()) << "the car fell off the end of its road";
        EXPECT_FALSE(controller->GetComponent<RigidBody>()->isKinematic());
        return;
    }
    EXPECT_EQ(OnSpline(), &b);
    EXPECT_EQ(Follower().direction, c.expectedDirection);
    EXPECT_FLOAT_EQ(Position(), c.nextRunsAway ? 0.0f : 1.0f);
    EXPECT_FLOAT_EQ(Speed(), Cruising) << "a road change keeps the speed";
    // One second at about 8 units per second from the joint at z 20 gives z 28. A car sent the
    // wrong way would leave the joint towards z 12.
    RunSeconds(1.0f);
    EXPECT_NEAR(CarPosition().z, 28.0f, 1.0f) << "the car drives on along the next road, away from the joint";
}

INSTANTIATE_TEST_SUITE_P(
    Orders, JunctionTest,
    ::testing::Values(JunctionCase{"OwnBorderThenNext", 18.0f, 19.5f, true, true, Spline::Direction::Forward},
                      JunctionCase{"NextThenOwnBorderFalls", 19.5f, 18.0f, true, false, Spline::Direction::Forward},
                      JunctionCase{"NextNotFirstChildEntersAtItsEnd", 18.0f, 19.5f, false, true,
                                   Spline::Direction::Backward}),
    [](const ::testing::TestParamInfo<JunctionCase>& info) { return info.param.name; });

struct FallCase {
    const char* name;
    // Half a second after the fall: pause for two seconds, or restart the level.
    bool pauseAfterFall;
    bool restartAfterFall;
    int expectedFails;
};

class FallTest : public DriveFixture, public ::testing::WithParamInterface<FallCase> {};

// Plain runs 0.5 s and then 1 s after the fall, enough for the delay to run out. PausedMeanwhile
// adds 2 s of frames during which game time stands still, so the fail must still come at the same
// game time. PreStartCancelsTheFail prepares the level again after 0.5 s, before the fail is due,
// and none may follow.
TEST_P(FallTest, TheLevelFailsOneSecondOfGameTimeAfterTheFall) {
    const FallCase& c = GetParam();
    AddCar();
    Spline& a = AddRoad(nullptr, "A", Vector3(0, 0, 0), Vector3(0, 0, 10));
    StartLevel(a);
    ASSERT_TRUE(RunUntil([&] { return !Follower().enabled(); }));
    const double fellAt = Time::time;
    const float heightAtFall = CarPosition().y;
    RunSeconds(0.5f);
    if (c.pauseAfterFall) {
        GamePanel::OnPauseClicked.Raise();
        RunSeconds(2.0f);
        EXPECT_EQ(fails, 0) << "the fail waits on game time";
        PausePanel::OnContinueClicked.Raise();
    }
    if (c.restartAfterFall) {
        LevelManager::LevelPreStart();
    }
    RunSeconds(1.0f);
    EXPECT_EQ(fails, c.expectedFails);
    if (c.expectedFails > 0) {
        // The tolerance is a little more than one frame (1/60 s), since the fall and the fail are
        // both noticed on frame boundaries.
        EXPECT_NEAR(failTime - fellAt, VehicleController::FailDelay, 0.02);
        EXPECT_LT(CarPosition().y, heightAtFall - 1.0f) << "released to physics, the car falls";
    }
}

INSTANTIATE_TEST_SUITE_P(Falls, FallTest,
                         ::testing::Values(FallCase{"Plain", false, false, 1},
                                           FallCase{"PausedMeanwhile", true, false, 1},
                                           FallCase{"PreStartCancelsTheFail", false, true, 0}),
                         [](const ::testing::TestParamInfo<FallCase>& info) { return info.param.name; });

// A gate standing on road A; its entry volume leads onto road B.
class GateTest : public DriveFixture {
protected:
    // A and B have no border volumes of their own, so the gate's entry is what can lead the car to
    // B. With onOwnRoad the entry names A, the road the car is already on. The gate starts
    // impassable.
    void Build(float entryZ, bool waitsBefore, bool onOwnRoad = false) {
        AddCar();
        a = &AddRoad(nullptr, "A", Vector3(0, 0, 0), Vector3(0, 0, 60));
        b = &AddRoad(nullptr, "B", Vector3(0, 0, 60), Vector3(0, 0, 200));
        auto object = SceneObject::CreateDetached("Gate");
        object->AddComponent<Gate>()->mechanismColor = Mechanisms::MechanismColor::Blue;
        gate = scene->Adopt(std::move(object), levelObject)->GetComponent<Gate>();
        gate->waitsBefore = waitsBefore;
        AddEntry(gate->gameObject(), Vector3(0, 0, entryZ), onOwnRoad ? a : b);
    }
    Spline* a = nullptr;
    Spline* b = nullptr;
    Gate* gate = nullptr;
};

TEST_F(GateTest, WaitsInFrontUntilAPressMakesItPassable) {
    Build(20.0f, true);
    StartLevel(*a);
    ASSERT_TRUE(RunUntil([&] { return controller->currentMechanism() != nullptr; }));
    EXPECT_FLOAT_EQ(Speed(), 0.0f);
    EXPECT_TRUE(controller->arac_zaten_stoptaydi);
    EXPECT_TRUE(gate->isVehicleOnMechanism);
    EXPECT_EQ(controller->nextSpline(), b);
    RunSeconds(2.0f);
    // The entry volume's near face is at z 19.5 and the car's nose is 1 ahead of its centre, so
    // contact comes at z 18.5.
    EXPECT_NEAR(CarPosition().z, 18.5f, 0.5f) << "stopped in front";
    GamePanel::OnBlueButtonClicked.Raise();
    // Longer than the 0.05 s delay and the 1 s ramp together, so the speed has reached its target.
    RunSeconds(1.2f);
    EXPECT_FLOAT_EQ(Speed(), OnMechanism);
    EXPECT_FALSE(controller->arac_zaten_stoptaydi);
}

// The entry is close enough to be met during the starting ramp: contact comes at z 2.5, while a
// full ramp covers about two thirds of Cruising, some 5.3 units. The stop must therefore end the
// ramp, or its next step would set the speed again.
TEST_F(GateTest, StoppingInFrontEndsTheRampStillRunning) {
    Build(4.0f, true);
    StartLevel(*a);
    ASSERT_TRUE(RunUntil([&] { return controller->currentMechanism() != nullptr; }));
    RunSeconds(1.5f);
    EXPECT_FLOAT_EQ(Speed(), 0.0f) << "the tap's ramp must not drive the car into the gate";
}

// No button is pressed, so the gate stays impassable throughout. With waitsBefore false the car
// takes the mechanism and slows down, but neither stops nor needs a press.
TEST_F(GateTest, NeitherWaitingModeDrivesOnAtMechanismSpeed) {
    Build(20.0f, false);
    StartLevel(*a);
    ASSERT_TRUE(RunUntil([&] { return controller->currentMechanism() != nullptr; }));
    RunSeconds(1.2f);
    EXPECT_FLOAT_EQ(Speed(), OnMechanism);
}

// After 3 s the car is near z 21, past the contact at z 18.5 and well before the end of A. Had it
// taken the gate, it would be standing with speed 0, since the gate waits in front and is
// impassable.
TEST_F(GateTest, EntryVolumeOfTheCarsOwnRoadIsPassedWithoutTakingTheMechanism) {
    Build(20.0f, true, true);
    StartLevel(*a);
    RunSeconds(3.0f);
    EXPECT_EQ(controller->currentMechanism(), nullptr);
    EXPECT_EQ(controller->nextSpline(), nullptr);
    EXPECT_FALSE(gate->isVehicleOnMechanism);
    EXPECT_FLOAT_EQ(Speed(), Cruising);
}

struct PauseCase {
    const char* name;
    bool standingAtGate;
    int pauses;
    float speedAfterContinue;
};

class PauseTest : public GateTest, public ::testing::WithParamInterface<PauseCase> {};

// With the entry at z 10 the car touches it at z 8.5 and is standing well before the 2 s are over.
// With the entry at z 55 it does not get there during the test, so it is paused while cruising.
// Continuing must bring back the state from before the pause, not start every car.
TEST_P(PauseTest, ContinueDrivesOnlyACarThatWasDriving) {
    const PauseCase& c = GetParam();
    Build(c.standingAtGate ? 10.0f : 55.0f, true);
    StartLevel(*a);
    RunSeconds(2.0f);
    ASSERT_EQ(Speed() == 0.0f, c.standingAtGate);
    for (int i = 0; i < c.pauses; ++i) {
        GamePanel::OnPauseClicked.Raise();
        EXPECT_FLOAT_EQ(Speed(), 0.0f);
        EXPECT_FLOAT_EQ(Time::timeScale, 0.0f);
        const float z = CarPosition().z;
        // Frames are still stepped while the time scale is 0, so this shows that the car holds its
        // place and not merely that nothing ran.
        RunSeconds(1.0f);
        EXPECT_FLOAT_EQ(CarPosition().z, z) << "nothing moves during the pause";
        PausePanel::OnContinueClicked.Raise();
        EXPECT_FLOAT_EQ(Time::timeScale, 1.0f);
        // Lets a few frames pass before a second pause, which must again remember that the car was
        // standing although the pause itself also sets the speed to 0.
        RunSeconds(0.1f);
    }
    RunSeconds(1.2f);
    EXPECT_FLOAT_EQ(Speed(), c.speedAfterContinue);
}

INSTANTIATE_TEST_SUITE_P(Pauses, PauseTest,
                         ::testing::Values(PauseCase{"Driving", false, 1, Cruising},
                                           PauseCase{"StandingAtAGate", true, 1, 0.0f},
                                           PauseCase{"StandingAtAGateTwice", true, 2, 0.0f}),
                         [](const ::testing::TestParamInfo<PauseCase>& info) { return info.param.name; });

struct PickupCase {
    const char* tag;
    int keys;
    int coins;
    int64_t vibrations;
    bool switchesChildren;
};

class PickupTest : public DriveFixture, public ::testing::WithParamInterface<PickupCase> {};

// The volume is at z 10 and the car is near z 21 after 3 s, so it has entered and left it
// completely. Exact counts therefore also show that one passage announces one pickup. A key
// vibrates and a coin does not, while the other two tags change nothing.
TEST_P(PickupTest, VolumesOnTheRoadAnnounceWhatWasPickedUp) {
    const PickupCase& c = GetParam();
    AddCar();
    Spline& a = AddRoad(nullptr, "A", Vector3(0, 0, 0), Vector3(0, 0, 100));
    SceneObject* volume = AddVolume(*levelObject, "Pickup", Vector3(0, 0, 10), c.tag);
    SceneObject* shown = scene->CreateObject("Shown", volume);
    SceneObject* taken = scene->CreateObject("Taken", volume);
    // Starts in the state before the pickup: the first child visible, the second hidden. Taking a
    // key or coin swaps the two.
    taken->SetActive(false);
    StartLevel(a);
    RunSeconds(3.0f);
    EXPECT_EQ(keys, c.keys);
    EXPECT_EQ(coins, c.coins);
    EXPECT_EQ(Vibration::Count(), c.vibrations);
    EXPECT_EQ(shown->activeSelf(), !c.switchesChildren);
    EXPECT_EQ(taken->activeSelf(), c.switchesChildren);
    EXPECT_TRUE(volume->activeSelf()) << "the volume itself stays";
    EXPECT_FLOAT_EQ(Speed(), Cruising);
    EXPECT_EQ(controller->nextSpline(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Tags, PickupTest,
                         ::testing::Values(PickupCase{"Key", 1, 0, 1, true}, PickupCase{"Coin", 0, 1, 0, true},
                                           PickupCase{"CheckPoint", 0, 0, 0, false},
                                           PickupCase{"Untagged", 0, 0, 0, false}),
                         [](const ::testing::TestParamInfo<PickupCase>& info) { return info.param.tag; });

// The finish is on the second road, so returning to A at position 0 shows that the car goes back
// to the level's first spline and not to the start of the road it is on.
TEST_F(VehicleControllerTest, FinishCompletesTheLevelAndParksTheCarAtTheStart) {
    AddCar();
    Spline& a = AddRoad(nullptr, "A", Vector3(0, 0, 0), Vector3(0, 0, 100));
    Spline& b = AddRoad(nullptr, "B", Vector3(0, 0, 100), Vector3(0, 0, 200), {Vector3(0, 0, 99.5f), std::nullopt});
    AddVolume(b.gameObject(), "Finish", Vector3(0, 0, 110), "Finish");
    StartLevel(a);
    // The finish at z 110 takes about 14 s to reach, more than RunUntil's default of 10 s.
    ASSERT_TRUE(RunUntil([&] { return completions > 0; }, 20.0f));
    EXPECT_EQ(OnSpline(), &a);
    EXPECT_FLOAT_EQ(Position(), 0.0f);
    EXPECT_FLOAT_EQ(Speed(), 0.0f);
    RunSeconds(2.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_FLOAT_EQ(Speed(), 0.0f) << "the car does not drive the finished level again";
}

// The restart flag is set by the restart click, outlives the pre-start that puts the car back on
// A, and is cleared by the next level start. Borders met in between must not choose a next road.
TEST_F(VehicleControllerTest, RestartIgnoresBordersUntilTheNextStart) {
    AddCar();
    Spline& a = AddRoad(nullptr, "A", Vector3(0, 0, 0), Vector3(0, 0, 20));
    AddRoad(nullptr, "B", Vector3(0, 0, 20), Vector3(0, 0, 40), {Vector3(0, 0, 19.5f), std::nullopt});
    StartLevel(a);
    PausePanel::OnRestartClicked.Raise();
    EXPECT_TRUE(controller->gameIsRestarting);
    EXPECT_FALSE(Follower().enabled()) << "released";
    LevelManager::LevelPreStart();
    EXPECT_TRUE(Follower().enabled());
    EXPECT_EQ(OnSpline(), &a);
    EXPECT_FLOAT_EQ(Position(), 0.0f);
    // Pushed by hand along the road, the car passes B's volume while still restarting.
    Follower().speed = Cruising;
    // At about 8 units per second the car gets to about z 18.4: past z 18, where its nose meets
    // B's volume, but short of A's end at z 20, where it would run out of road.
    RunSeconds(2.3f);
    EXPECT_EQ(controller->nextSpline(), nullptr);
    LevelManager::LevelStart();
    EXPECT_FALSE(controller->gameIsRestarting);
}

}  // namespace
}  // namespace rw::test
