/*
 * Tests a lift that moves one floor for each press of its colour's button. A press changes the
 * lift's floor at once, but the height follows over about half a second, and only then does the
 * direction flip and the state event fire. The tests press, step the scene by frames, and compare
 * floor, height and event count at chosen moments. They also cover presses made during a move, a
 * car aboard, a pause, and removal halfway.
 */
#include <gtest/gtest.h>

#include <vector>

#include "mechanisms/LiftMechanism.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "tests/support/EngineGlobals.h"
#include "ui/GamePanel.h"

namespace rw {
namespace {

using Direction = LiftMechanism::LiftMoveDirection;
using Floor = LiftMechanism::LiftPosition;

// A red lift at height 0, started; it counts the state events and notes whether it was still moving at each.
class LiftMechanismTest : public ::testing::Test {
protected:
    // The globals are reset before subscribing, so the subscription is made on fresh state. The
    // colour is set while the object is detached, so the lift is already red when it enters the
    // scene. The scene takes ownership; `lift` only points into it.
    void SetUp() override {
        test::ResetEngineGlobals();
        auto object = SceneObject::CreateDetached("Lift");
        object->AddComponent<LiftMechanism>()->mechanismColor = Mechanisms::MechanismColor::Red;
        lift = scene.Adopt(std::move(object))->GetComponent<LiftMechanism>();
        Mechanisms::OnMechanismStateChanged.Subscribe<&LiftMechanismTest::StateChanged>(this);
        scene.StepFrames(1);
    }
    // The event is static and outlives the fixture, so a subscription left behind would call into
    // a destroyed object.
    void TearDown() override {
        Mechanisms::OnMechanismStateChanged.Unsubscribe<&LiftMechanismTest::StateChanged>(this);
    }

    void StateChanged() {
        ++stateChanges;
        // A press from inside the event must be taken when the lift is idle again.
        if (pressOnStateChange) {
            // Cleared before pressing, so only one extra press is made; the event ending the
            // second move finds it false.
            pressOnStateChange = false;
            Press();
        }
    }
    static void Press() { GamePanel::OnRedButtonClicked.Raise(); }
    float Height() const { return lift->transform().localPosition().y; }
    // Adding 0.5 rounds to the nearest frame: 0.55 s gives 33 frames even if the product comes out
    // just below 33.
    void RunSeconds(float seconds) { scene.StepFrames(static_cast<int>(seconds * 60.0f + 0.5f)); }

    Scene scene;
    LiftMechanism* lift = nullptr;
    int stateChanges = 0;
    bool pressOnStateChange = false;
};

TEST_F(LiftMechanismTest, WaitsOnItsMiddleAndNeverBefore) {
    EXPECT_TRUE(lift->IsWaitingOnMiddle());
    EXPECT_FALSE(lift->IsWaitingBeforeMechanism());
}

// Starts at the middle floor, height 0. The first press goes up to 10 and turns the direction to
// down; the second returns to 0 and turns it up again.
TEST_F(LiftMechanismTest, OnePressMovesOneFloorAndTheNextComesBack) {
    lift->currentPosition = Floor::Mid;
    lift->moveDirection = Direction::Up;
    lift->passThroughPosition = Floor::Up;
    Press();
    EXPECT_TRUE(lift->IsPassable()) << "answers for the target floor while still moving";
    RunSeconds(0.25f);
    EXPECT_GT(Height(), 0.0f);
    EXPECT_LT(Height(), LiftMechanism::FloorLevelMul);
    EXPECT_EQ(stateChanges, 0) << "the event marks the end of a move, not its start";
    // Together with the 0.25 s above this makes 0.55 s, just past the end of the move.
    RunSeconds(0.3f);
    EXPECT_FLOAT_EQ(Height(), 10.0f);
    EXPECT_EQ(stateChanges, 1);
    EXPECT_EQ(lift->moveDirection, Direction::Down);

    Press();
    EXPECT_EQ(lift->currentPosition, Floor::Mid);
    EXPECT_FALSE(lift->IsPassable());
    RunSeconds(0.55f);
    EXPECT_FLOAT_EQ(Height(), 0.0f);
    EXPECT_EQ(lift->moveDirection, Direction::Up);
    EXPECT_EQ(stateChanges, 2);
}

TEST_F(LiftMechanismTest, IsIdleAgainWhenItAnnouncesTheEndOfAMove) {
    // The second press happens inside the first move's event. If the lift announced before
    // becoming idle, that press would be dropped and the floor would stay up.
    pressOnStateChange = true;
    Press();
    RunSeconds(0.55f);
    EXPECT_EQ(stateChanges, 1);
    EXPECT_EQ(lift->currentPosition, Floor::Mid) << "the press made from the event was taken: up, then back";
    RunSeconds(0.55f);
    EXPECT_EQ(stateChanges, 2);
    EXPECT_FLOAT_EQ(Height(), 0.0f);
}

struct GuardCase {
    const char* name;
    // Copied to neOlursaOlsunAsagiIn, which lets a press through both guards: the one for a
    // running move and the one for a car aboard.
    bool comeDownWhateverHappens;
    // Sets two things at once: a car on the lift, and a passing floor equal to the floor it stands
    // on.
    bool carAboardAtPassingFloor;
    bool pressDuringMove;
    // After one first press (and maybe the second one), 0.55 s later and then 0.55 s more.
    Floor expectedFloor;
    // The height ends within these bounds: overlapping moves land where the tweens leave them.
    float minHeight;
    float maxHeight;
    // Counts completed moves: 0 when the press is refused, 2 when two moves overlap.
    int expectedStateChanges;
};

class LiftGuardTest : public LiftMechanismTest, public ::testing::WithParamInterface<GuardCase> {};

TEST_P(LiftGuardTest, IgnoresOrObeysThePress) {
    const GuardCase& c = GetParam();
    lift->neOlursaOlsunAsagiIn = c.comeDownWhateverHappens;
    lift->currentPosition = Floor::Mid;
    lift->moveDirection = Direction::Up;
    // Without a car the passing floor is one above the start, so the car guard has no part in
    // those rows.
    lift->passThroughPosition = c.carAboardAtPassingFloor ? Floor::Mid : Floor::Up;
    lift->isVehicleOnMechanism = c.carAboardAtPassingFloor;
    Press();
    if (c.pressDuringMove) {
        // About halfway through the move, so the second press meets a lift that is still busy.
        RunSeconds(0.25f);
        Press();
    }
    // Long enough for two moves one after the other, so a press wrongly queued would also show in
    // the result.
    RunSeconds(1.1f);
    EXPECT_EQ(lift->currentPosition, c.expectedFloor);
    EXPECT_GE(Height(), c.minHeight - 1e-3f);
    EXPECT_LE(Height(), c.maxHeight + 1e-3f);
    EXPECT_EQ(stateChanges, c.expectedStateChanges);
}

// The flagged double press steps the floor number twice from the middle, 0 to 1 to 2, hence the
// cast to a value past Up. Its height is a range because the second target depends on how far the
// first move had got.
INSTANTIATE_TEST_SUITE_P(
    Presses, LiftGuardTest,
    ::testing::Values(
        GuardCase{"PressDuringAMoveIsDropped", false, false, true, Floor::Up, 10.0f, 10.0f, 1},
        // The second move adds a floor step to the height at its press, while the first goes on; both complete.
        GuardCase{"PressDuringAMoveWithTheFlagGoesAFloorFurther", true, false, true, static_cast<Floor>(2), 11.0f,
                  20.0f, 2},
        GuardCase{"CarAboardAtThePassingFloorKeepsTheLift", false, true, false, Floor::Mid, 0.0f, 0.0f, 0},
        GuardCase{"CarAboardAtThePassingFloorWithTheFlagMoves", true, true, false, Floor::Up, 10.0f, 10.0f, 1}),
    [](const ::testing::TestParamInfo<GuardCase>& info) { return info.param.name; });

// With no direction the press still runs for the full time of a move: no event by 0.4 s, one by
// 0.55 s. The height stays 0 although the floor is set to down, because assigning the floor does
// not place the lift.
TEST_F(LiftMechanismTest, DirectionNoneMovesNothingButStillAnnounces) {
    lift->moveDirection = Direction::None;
    lift->currentPosition = Floor::Down;
    Press();
    RunSeconds(0.4f);
    EXPECT_EQ(stateChanges, 0);
    RunSeconds(0.15f);
    EXPECT_EQ(stateChanges, 1);
    EXPECT_EQ(lift->currentPosition, Floor::Down);
    EXPECT_FLOAT_EQ(Height(), 0.0f);
    EXPECT_EQ(lift->moveDirection, Direction::None);
}

// One second is longer than a whole move, so any progress on unscaled time would show. Once the
// scale is back at 1, the same move completes from where it stood.
TEST_F(LiftMechanismTest, MoveStandsStillDuringAPause) {
    Press();
    Time::timeScale = 0.0f;
    RunSeconds(1.0f);
    EXPECT_FLOAT_EQ(Height(), 0.0f);
    Time::timeScale = 1.0f;
    RunSeconds(0.55f);
    EXPECT_FLOAT_EQ(Height(), 10.0f);
}

TEST_F(LiftMechanismTest, LevelRemovedMidMoveTakesTheMoveWithIt) {
    Press();
    RunSeconds(0.2f);
    // `lift` must not be used after this; the test reads only the fixture's own counter. The wait
    // that follows goes past the time when the move would have ended.
    scene.Destroy(&lift->gameObject());
    RunSeconds(0.5f);
    EXPECT_EQ(stateChanges, 0);
}

}  // namespace
}  // namespace rw
