/*
 * Plays the main scene from a saved level and watches when the tutorial hand shows, what it points
 * at and when it goes away. Each row gives a level, the button expected there and the event that
 * stands for pressing it. The fixture loads the scene with that level already in the store; the
 * body then starts the level, steps until the hand appears or time runs out, and raises the press
 * event.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "app/GameWorld.h"
#include "flow/LevelManager.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/RectTransform.h"
#include "tests/support/EngineGlobals.h"
#include "tests/support/LogCapture.h"
#include "ui/GamePanel.h"
#include "ui/TutorialHand.h"

namespace rw::test {
namespace {

struct HandCase {
    const char* name;
    int32_t level;
    // The button the hand points at as the car nears the level's mechanism; nullptr: the hand never shows.
    const char* button;
    Event<>* press;
};

// Found by GoogleTest through the argument's type, so a failing row is reported by its name
// instead of its raw bytes.
void PrintTo(const HandCase& value, std::ostream* out) {
    *out << value.name;
}

// The row without a button has no event either; the test returns before it would use one.
const HandCase HandCases[] = {
    {"bridgeOnLevel1", 1, "Canvas/GamePanel/RedButton", &GamePanel::OnRedButtonClicked},
    {"barrierOnLevel2", 2, "Canvas/GamePanel/YellowButton", &GamePanel::OnYellowButtonClicked},
    {"swingDeckOnLevel3", 3, "Canvas/GamePanel/BlueButton", &GamePanel::OnBlueButtonClicked},
    {"noneOnLevel4", 4, nullptr, nullptr},
};

// The game's main scene at a saved level, started without a press.
class TutorialHandTest : public ::testing::TestWithParam<HandCase> {
protected:
    void SetUp() override {
        ResetEngineGlobals();
        // Must come before the scene loads, so the level is in the store when the game starts.
        KeyValueStore::Current().SetInt("Level", GetParam().level);
        std::string error;
        ASSERT_TRUE(world.LoadMainScene(error)) << error;
        for (int frame = 0; frame < 5; ++frame) {
            Frame();
        }
        tutorial = world.scene().FindObjectOfType<TutorialHand>();
        ASSERT_NE(tutorial, nullptr);
        ASSERT_TRUE(tutorial->hand);
    }
    void TearDown() override { ResetEngineGlobals(); }
    void Frame() { world.scene().Step(1.0f / 60.0f); }
    // Reads the hand's own active flag, whatever the state of its parents.
    bool Shown() const { return tutorial->hand->gameObject().activeSelf(); }

    // Declared before `world`, so it is built first and also catches what is logged while the
    // world is made.
    LogCapture log;
    GameWorld world{GameWorld::FindAssetsFolder()};
    TutorialHand* tutorial = nullptr;
};

TEST_P(TutorialHandTest, PointsAtTheButtonToPressAsTheCarNearsTheMechanismUntilItIsPressed) {
    EXPECT_FALSE(Shown()) << "on the menu";
    LevelManager::LevelStart();
    Frame();
    EXPECT_FALSE(Shown()) << "far from the mechanism";
    int frames = 0;
    // At most 2400 frames, 40 s of game time. A row with a button leaves as soon as the hand
    // shows; the row without one runs to the end, proving that the hand stays hidden throughout.
    for (; frames < 40 * 60 && !Shown(); ++frames) {
        Frame();
    }
    if (GetParam().button == nullptr) {
        EXPECT_FALSE(Shown());
        return;
    }
    ASSERT_TRUE(Shown());
    const SceneObject* button = world.scene().Find(GetParam().button);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(tutorial->PointsAt(), button->GetComponent<RectTransform>());
    // Beside the button it points at, its fingertip on it.
    EXPECT_NEAR(tutorial->hand->anchoredPosition.x, button->GetComponent<RectTransform>()->anchoredPosition.x,
                TutorialHand::OffsetX + TutorialHand::BobDistance);

    // Raised directly instead of tapping, so the check rests on the hand's answer to the event and
    // not on the button's wiring.
    GetParam().press->Raise();
    // One second of frames for the hand to go away.
    for (int frame = 0; frame < 60; ++frame) {
        Frame();
    }
    EXPECT_FALSE(Shown()) << "the mechanism lets the car through";
    EXPECT_TRUE(log.Texts(Log::Level::Error).empty()) << log.Texts(Log::Level::Error).front();
}

INSTANTIATE_TEST_SUITE_P(Table, TutorialHandTest, ::testing::ValuesIn(HandCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace rw::test
