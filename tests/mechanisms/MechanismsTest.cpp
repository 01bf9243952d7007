/*
 * Checks what the mechanism base class does by itself: binding to the button of its colour, its
 * default answers, its state event and the counting of the car's exits. A small subclass replaces
 * the action with a counter, so a raised button event shows up directly as a number. The button
 * and state events are static and outlive each test's scene, which is why the fixture resets the
 * globals first and why a listener has to unsubscribe.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "mechanisms/Mechanisms.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider.h"
#include "tests/support/EngineGlobals.h"
#include "ui/GamePanel.h"

namespace rw {
namespace {

// A mechanism that counts its presses and can set the flags the base must not read.
class CountingMechanism : public Mechanisms {
public:
    int presses = 0;
    // Kept by the subclass and handed to CountExit, so the count carries over from one exit to the
    // next.
    int32_t exitCount = 0;
    // Replaces the base action, so a press counted here raises no state event.
    void MechanismAction() override { ++presses; }
    void SetAllFlags() {
        isWaitingBefore = true;
        isWaitingOnMiddle = true;
        isTweening = true;
        isVehicleOnMechanism = true;
    }
    // Delivers an exit directly, with no physics step needed.
    void Exit(Collider& other) { CountExit(other, exitCount); }
};

using Paint = Mechanisms::MechanismColor;

class MechanismsTest : public ::testing::Test {
protected:
    void SetUp() override { test::ResetEngineGlobals(); }

    // Steps no frame before returning, and the tests raise buttons straight away, so the binding
    // has to be in place once Adopt is done.
    CountingMechanism& AddMechanism(Paint color) {
        // The colour is a designer value: set before the mechanism enters the scene and binds.
        auto object = SceneObject::CreateDetached("Mechanism");
        object->AddComponent<CountingMechanism>()->mechanismColor = color;
        return *scene.Adopt(std::move(object))->GetComponent<CountingMechanism>();
    }
    // The tag is what the tests vary: the car and the coin are otherwise the same kind of box.
    Collider& AddCollider(const char* tag) {
        SceneObject* object = scene.CreateObject(tag);
        object->tag = tag;
        return *object->AddComponent<BoxCollider>();
    }

    Scene scene;
};

struct ButtonCase {
    Paint color;
    // Presses the mechanism receives from red, yellow and blue, in that order.
    std::vector<int> pressesAfterEachButton;
};

class MechanismButtonTest : public MechanismsTest, public ::testing::WithParamInterface<ButtonCase> {};

// The expected numbers are running totals, not presses per button. Yellow reads 0, 1, 1: nothing
// from red, one from yellow, and still one after blue. A colour of None stays at 0 throughout.
TEST_P(MechanismButtonTest, OnlyTheButtonOfItsColourPressesIt) {
    CountingMechanism& mechanism = AddMechanism(GetParam().color);
    CountingMechanism& sameColour = AddMechanism(GetParam().color);
    std::vector<int> presses;
    for (Event<>* button :
         {&GamePanel::OnRedButtonClicked, &GamePanel::OnYellowButtonClicked, &GamePanel::OnBlueButtonClicked}) {
        button->Raise();
        presses.push_back(mechanism.presses);
    }
    EXPECT_EQ(presses, GetParam().pressesAfterEachButton);
    EXPECT_EQ(sameColour.presses, mechanism.presses) << "both mechanisms of one colour move on one press";
}

INSTANTIATE_TEST_SUITE_P(Colours, MechanismButtonTest,
                         ::testing::Values(ButtonCase{Paint::Red, {1, 1, 1}}, ButtonCase{Paint::Yellow, {0, 1, 1}},
                                           ButtonCase{Paint::Blue, {0, 0, 1}}, ButtonCase{Paint::None, {0, 0, 0}}));

// A total of 2 at the end would mean that the binding made on entering the scene had survived the
// disabling and a second one had been added.
TEST_F(MechanismsTest, DisablingUnbindsAndEnablingBindsOnce) {
    CountingMechanism& mechanism = AddMechanism(Paint::Blue);
    mechanism.SetEnabled(false);
    GamePanel::OnBlueButtonClicked.Raise();
    EXPECT_EQ(mechanism.presses, 0);
    mechanism.SetEnabled(true);
    GamePanel::OnBlueButtonClicked.Raise();
    EXPECT_EQ(mechanism.presses, 1) << "one press, not one per enabling";
}

TEST_F(MechanismsTest, DestroyedMechanismLeavesNoHandlerBehind) {
    AddMechanism(Paint::Red);
    // Taken after the mechanism has bound, so it includes that handler; comparing with this count
    // rather than with 0 leaves room for other handlers.
    const size_t before = GamePanel::OnRedButtonClicked.HandlerCount();
    scene.Destroy(scene.Root(0));
    scene.StepFrames(1);
    EXPECT_EQ(GamePanel::OnRedButtonClicked.HandlerCount(), before - 1);
}

// All four flags are true here, so a false answer cannot come from them. A kind that wants to
// answer true has to override the query.
TEST_F(MechanismsTest, BaseAnswersFalseWhateverItsFlagsHold) {
    CountingMechanism& mechanism = AddMechanism(Paint::Red);
    mechanism.SetAllFlags();
    EXPECT_FALSE(mechanism.IsPassable());
    EXPECT_FALSE(mechanism.IsWaitingOnMiddle());
    EXPECT_FALSE(mechanism.IsWaitingBeforeMechanism());
}

TEST_F(MechanismsTest, BaseActionRaisesTheStateEventOnce) {
    int raised = 0;
    struct Listener {
        int* count;
        void Heard() { ++*count; }
    } listener{&raised};
    // The listener is a local object and the event is static, so it is unsubscribed before the
    // test ends; otherwise the event would keep a dangling pointer.
    Mechanisms::OnMechanismStateChanged.Subscribe<&Listener::Heard>(&listener);
    // The qualified call skips the counting override and runs the base action.
    AddMechanism(Paint::Red).Mechanisms::MechanismAction();
    Mechanisms::OnMechanismStateChanged.Unsubscribe<&Listener::Heard>(&listener);
    EXPECT_EQ(raised, 1);
}

TEST_F(MechanismsTest, EverySecondExitOfTheCarEndsItsStay) {
    CountingMechanism& mechanism = AddMechanism(Paint::Red);
    Collider& car = AddCollider("Vehicle");
    Collider& coin = AddCollider("Coin");
    struct Step {
        Collider* leaving;
        // Sets the flag just before this exit, as the car does on arriving.
        bool setByCar;
        bool stillOn;
    };
    const std::vector<Step> steps = {
        {&coin, true, true},   // not the car: nothing counts
        {&car, false, true},   // first exit: the car has left the entry volume only
        {&car, false, false},  // second: it has left the mechanism
        {&car, true, true},    // the car came back and set the flag again
        {&coin, false, true}, {&car, false, false},
    };
    // Rows 1 and 2 are the car's first two exits, and the second clears the flag. Row 3 starts a
    // new stay and must count as a first exit again. The coin in row 4 neither adds to that count
    // nor resets it, so row 5 is the second exit and ends the stay.
    for (size_t i = 0; i < steps.size(); ++i) {
        if (steps[i].setByCar) {
            mechanism.isVehicleOnMechanism = true;
        }
        mechanism.Exit(*steps[i].leaving);
        EXPECT_EQ(mechanism.isVehicleOnMechanism, steps[i].stillOn) << "after exit " << i;
    }
}

}  // namespace
}  // namespace rw
