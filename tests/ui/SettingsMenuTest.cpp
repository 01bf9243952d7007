#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include "app/Autoplayer.h"
#include "app/GameWorld.h"
#include "app/MechanismPolicy.h"
#include "flow/GameManager.h"
#include "flow/LevelManager.h"
#include "platform/audio/AudioOutput.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/device/Vibration.h"
#include "platform/input/Input.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Screen.h"
#include "tests/support/EngineGlobals.h"
#include "tests/support/LogCapture.h"
#include "ui/MenuPanel.h"
#include "ui/NoAdsPopup.h"
#include "ui/SettingsMenu.h"
#include "ui/UIManager.h"

namespace rw::test {
namespace {

namespace fs = std::filesystem;

// The game's own main scene over a settings file in a folder of its own, so a second launch reads what the first
// one saved, as a restart of the game does.
class SettingsMenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = fs::temp_directory_path() / ("roadwright-settings-" + std::to_string(::getpid()));
        fs::remove_all(folder);
    }
    void TearDown() override {
        world.reset();
        ResetEngineGlobals();
        fs::remove_all(folder);
    }
    void Launch(int32_t level = 1) {
        world.reset();
        ResetEngineGlobals();
        KeyValueStore::Install(KeyValueStore::Open(KeyValueStore::StoreFileIn(folder)));
        KeyValueStore::Current().SetInt("Level", level);
        world = std::make_unique<GameWorld>(GameWorld::FindAssetsFolder());
        std::string error;
        ASSERT_TRUE(world->LoadMainScene(error)) << error;
        Frames(30);
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            world->scene().Step(1.0f / 60.0f);
        }
    }
    // Taps through the pointer and lets the popups pop; true when that button took the tap.
    bool Tap(const Ref<Button>& button) {
        const bool clicked = button && world->scene().System<Input>().Tap(*button).Get() == button.Get();
        Frames(12);
        return clicked;
    }
    template <class T>
    T* Find() {
        return world->scene().FindObjectOfType<T>(true);
    }
    GameManager::GameStates State() { return Find<GameManager>()->GameState(); }
    bool Showing(PanelName name) { return Find<UIManager>()->GetPanel(name)->IsShowing(); }

    LogCapture log;
    fs::path folder;
    std::unique_ptr<GameWorld> world;
};

// The menu's settings button lays the popup over the menu; its switches are saved and obeyed at once, and done
// goes back to the menu.
TEST_F(SettingsMenuTest, TheSwitchesAreSavedAndObeyedAndDoneGoesBackToTheMenu) {
    Launch();
    ASSERT_TRUE(Tap(Find<MenuPanel>()->settingsButton));
    EXPECT_EQ(State(), GameManager::GameStates::Settings);
    EXPECT_TRUE(Showing(PanelName::Settings));
    EXPECT_TRUE(Showing(PanelName::Menu)) << "over the menu, which stays";
    EXPECT_FALSE(Tap(Find<MenuPanel>()->tapToPlayButton)) << "the popup covers the menu";

    SettingsMenu* menu = Find<SettingsMenu>();
    EXPECT_EQ(menu->sound.stateText->text, "ON");
    ASSERT_TRUE(Tap(menu->sound.button));
    EXPECT_EQ(KeyValueStore::Current().GetInt("Sound", 1), 0);
    EXPECT_TRUE(AudioOutput::muted());
    EXPECT_EQ(menu->sound.stateText->text, "OFF");
    ASSERT_TRUE(Tap(menu->vibration.button));
    EXPECT_EQ(KeyValueStore::Current().GetInt("Vibration", 1), 0);
    EXPECT_FALSE(Vibration::enabled());
    EXPECT_EQ(menu->vibration.stateText->text, "OFF");

    ASSERT_TRUE(Tap(menu->closeButton));
    EXPECT_EQ(State(), GameManager::GameStates::Menu);
    EXPECT_FALSE(Showing(PanelName::Settings));
    EXPECT_TRUE(Showing(PanelName::Menu));

    ASSERT_TRUE(Tap(Find<MenuPanel>()->settingsButton));
    ASSERT_TRUE(Tap(menu->sound.button));
    EXPECT_FALSE(AudioOutput::muted()) << "a second tap turns it on again";
    EXPECT_EQ(KeyValueStore::Current().GetInt("Sound", 0), 1);
}

// Switched off in one session, off in the next from the first frame: the key picked up on level 1 makes no
// vibration, and the sound stays muted.
TEST_F(SettingsMenuTest, SwitchedOffTheyStayOffAfterARestart) {
    Launch();
    SettingsMenu* menu = Find<SettingsMenu>();
    ASSERT_TRUE(Tap(Find<MenuPanel>()->settingsButton));
    ASSERT_TRUE(Tap(menu->sound.button));
    ASSERT_TRUE(Tap(menu->vibration.button));
    AudioOutput::SetMuted(false);
    Vibration::SetEnabled(true);

    Launch();
    EXPECT_TRUE(AudioOutput::muted());
    EXPECT_FALSE(Vibration::enabled());
    EXPECT_EQ(Find<SettingsMenu>()->sound.stateText->text, "OFF");
    Autoplayer bot(world->scene(), std::make_unique<MechanismPolicy>());
    for (int frame = 0; frame < 60 * 60 && bot.results().empty(); ++frame) {
        Frames(1);
        bot.Tick();
    }
    ASSERT_FALSE(bot.results().empty());
    EXPECT_EQ(KeyValueStore::Current().GetInt("Keys", 0), 1) << "the key was picked up";
    EXPECT_EQ(Vibration::Count(), 0);
}

// The no-ads button opens a card over the menu that says what it would remove and that nothing is sold here; its
// button closes it, and the game state never changes.
TEST_F(SettingsMenuTest, TheNoAdsPopupOpensOverTheMenuAndCloses) {
    Launch();
    NoAdsPopup* popup = Find<NoAdsPopup>();
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(popup->IsShowing());
    ASSERT_TRUE(Tap(Find<MenuPanel>()->noAdsButton));
    EXPECT_TRUE(popup->IsShowing());
    EXPECT_EQ(State(), GameManager::GameStates::Menu);
    EXPECT_FALSE(Tap(Find<MenuPanel>()->tapToPlayButton)) << "the card covers the menu";
    ASSERT_TRUE(Tap(popup->closeButton));
    EXPECT_FALSE(popup->IsShowing());
    EXPECT_TRUE(Tap(Find<MenuPanel>()->tapToPlayButton));
    EXPECT_EQ(State(), GameManager::GameStates::Game);
}

}  // namespace
}  // namespace rw::test
