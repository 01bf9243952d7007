#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "app/KeyShortcuts.h"
#include "flow/GameManager.h"
#include "platform/input/Input.h"
#include "platform/input/KeyInput.h"
#include "platform/ui/UiInput.h"
#include "tests/app/MainSceneFixture.h"
#include "ui/UIManager.h"

namespace rw::test {
namespace {

using Key = KeyInput::Key;
using GameStates = GameManager::GameStates;

// The button a key is meant to press, among those of the real panels.
enum class Pressed : int32_t {
    Nothing = 0,
    TapToPlay = 1,
    Continue = 2,
    Red = 3,
    Yellow = 4,
    Blue = 5,
    Pause = 6,
    CloseShop = 7,
    UsePrize = 8,
};

// The keys on the game's own main scene, pressed the way the window and the scenarios press them (through
// KeyInput), and seen the way the player would: by the clicks the UI delivered.
class KeyShortcutsTest : public MainSceneFixture {
protected:
    void SetUp() override {
        MainSceneFixture::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        ui = scene().FindObjectOfType<UIManager>();
        gameManager = scene().FindObjectOfType<GameManager>();
        ASSERT_NE(ui, nullptr);
        ASSERT_NE(gameManager, nullptr);
        scene().System<Input>().AddClickObserver([this](Button& button) { clicked.push_back(&button); });
        Settle();
    }

    // Lets the panels shown last pop to full size (they pop on real time, so this works during a pause too).
    void Settle() { scene().StepFrames(12); }

    // From the menu into a running level, and on to the pause panel, by tapping as a player would.
    void Reach(GameStates state) {
        if (state == GameStates::Shop) {
            scene().System<Input>().Tap(*ui->menuPanel->shopButton);
            Settle();
        } else if (state == GameStates::Spinner) {
            ReachThePrize();
        } else if (state != GameStates::Menu) {
            scene().System<Input>().Tap(*ui->menuPanel->tapToPlayButton);
            Settle();
        }
        if (state == GameStates::Pause) {
            scene().System<Input>().Tap(*ui->gamePanel->pauseButton);
            Settle();
        }
        ASSERT_EQ(gameManager->GameState(), state);
        clicked.clear();
    }

    // Three keys and a locked vehicle: the next pre-start opens the spinner; then frames until its prize shows.
    void ReachThePrize() {
        KeyValueStore::Current().SetInt("Keys", 3);
        LevelManager::LevelPreStart();
        const SceneObject& prize = *ui->spinnerPopup->rewardAfterSpinParent;
        for (int frame = 0; frame < 3000 && !prize.activeSelf(); ++frame) {
            scene().StepFrames(1);
        }
        Settle();
    }

    // The names of the buttons the key clicked.
    std::vector<std::string> PressKey(Key key) {
        clicked.clear();
        scene().System<KeyInput>().Press(key);
        std::vector<std::string> names;
        for (const Ref<Button>& button : clicked) {
            names.push_back(button ? button->gameObject().name : "(gone)");
        }
        return names;
    }

    Ref<Button> ButtonOf(Pressed pressed) const {
        switch (pressed) {
            case Pressed::Nothing:
                break;
            case Pressed::TapToPlay:
                return ui->menuPanel->tapToPlayButton;
            case Pressed::Continue:
                return ui->pausePanel->continueButton;
            case Pressed::Red:
                return ui->gamePanel->redButton;
            case Pressed::Yellow:
                return ui->gamePanel->yellowButton;
            case Pressed::Blue:
                return ui->gamePanel->blueButton;
            case Pressed::Pause:
                return ui->gamePanel->pauseButton;
            case Pressed::CloseShop:
                return ui->shopPopup->buttonClose;
            case Pressed::UsePrize:
                return ui->spinnerPopup->buttonUse;
        }
        return {};
    }

    UIManager* ui = nullptr;
    GameManager* gameManager = nullptr;
    std::vector<Ref<Button>> clicked;
};

struct KeyCase {
    const char* name;
    GameStates at;
    Key key;
    Pressed pressed;
};

// The case's name, not its bytes, when a case fails.
void PrintTo(const KeyCase& keyCase, std::ostream* out) {
    *out << keyCase.name;
}

class KeyShortcutsTableTest : public KeyShortcutsTest, public ::testing::WithParamInterface<KeyCase> {};

// Each key clicks exactly the button of the panel showing, once, and nothing when none of its panels shows: the
// buttons of a hidden panel stay laid out where they were, so they must not be reached through it.
TEST_P(KeyShortcutsTableTest, PressesTheButtonOfThePanelShowing) {
    const KeyCase& param = GetParam();
    Reach(param.at);
    ASSERT_FALSE(HasFatalFailure());
    std::vector<std::string> expected;
    if (param.pressed != Pressed::Nothing) {
        const Ref<Button> button = ButtonOf(param.pressed);
        ASSERT_TRUE(button);
        expected.push_back(button->gameObject().name);
    }
    EXPECT_EQ(PressKey(param.key), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, KeyShortcutsTableTest,
    ::testing::Values(KeyCase{"spaceOnTheMenu", GameStates::Menu, Key::Space, Pressed::TapToPlay},
                      KeyCase{"enterOnTheMenu", GameStates::Menu, Key::Enter, Pressed::TapToPlay},
                      KeyCase{"spaceWhenPaused", GameStates::Pause, Key::Space, Pressed::Continue},
                      KeyCase{"enterWhenPaused", GameStates::Pause, Key::Enter, Pressed::Continue},
                      KeyCase{"digit1WhileDriving", GameStates::Game, Key::Digit1, Pressed::Red},
                      KeyCase{"rWhileDriving", GameStates::Game, Key::R, Pressed::Red},
                      KeyCase{"digit2WhileDriving", GameStates::Game, Key::Digit2, Pressed::Yellow},
                      KeyCase{"yWhileDriving", GameStates::Game, Key::Y, Pressed::Yellow},
                      KeyCase{"digit3WhileDriving", GameStates::Game, Key::Digit3, Pressed::Blue},
                      KeyCase{"bWhileDriving", GameStates::Game, Key::B, Pressed::Blue},
                      KeyCase{"escapeWhileDriving", GameStates::Game, Key::Escape, Pressed::Pause},
                      KeyCase{"escapeWhenPaused", GameStates::Pause, Key::Escape, Pressed::Continue},
                      KeyCase{"escapeInTheShop", GameStates::Shop, Key::Escape, Pressed::CloseShop},
                      KeyCase{"spaceInTheShop", GameStates::Shop, Key::Space, Pressed::Nothing},
                      KeyCase{"spaceOnTheSpinnersPrize", GameStates::Spinner, Key::Space, Pressed::UsePrize},
                      KeyCase{"escapeOnTheSpinnersPrize", GameStates::Spinner, Key::Escape, Pressed::Nothing},
                      KeyCase{"digit1OnTheMenu", GameStates::Menu, Key::Digit1, Pressed::Nothing},
                      KeyCase{"escapeOnTheMenu", GameStates::Menu, Key::Escape, Pressed::Nothing},
                      KeyCase{"spaceWhileDriving", GameStates::Game, Key::Space, Pressed::Nothing},
                      KeyCase{"digit1WhenPaused", GameStates::Pause, Key::Digit1, Pressed::Nothing},
                      KeyCase{"tabWhileDriving", GameStates::Game, Key::Tab, Pressed::Nothing}),
    [](const auto& info) { return std::string(info.param.name); });

// The keys carry a player through the game's screens, not just click: Escape pauses the level and Escape
// continues it, Space starts one from the menu.
TEST_F(KeyShortcutsTest, EscapePausesARunningLevelAndContinuesAPausedOne) {
    PressKey(Key::Space);
    Settle();
    ASSERT_EQ(gameManager->GameState(), GameStates::Game);
    PressKey(Key::Escape);
    Settle();
    EXPECT_EQ(gameManager->GameState(), GameStates::Pause);
    EXPECT_TRUE(ui->pausePanel->IsShowing());
    PressKey(Key::Escape);
    Settle();
    EXPECT_EQ(gameManager->GameState(), GameStates::Game);
    EXPECT_TRUE(ui->gamePanel->IsShowing());
}

// How the red button is kept from a finger.
enum class Block : int32_t { NotInteractable = 0, CoveredByAButton = 1 };

struct BlockedCase {
    const char* name;
    Block block;
};

void PrintTo(const BlockedCase& blockedCase, std::ostream* out) {
    *out << blockedCase.name;
}

class KeyShortcutsBlockedTest : public KeyShortcutsTest, public ::testing::WithParamInterface<BlockedCase> {
protected:
    // A button above every panel, its centre on the red button's and small enough to leave the yellow one free;
    // it counts its clicks in `clicks`.
    void CoverTheRedButton() {
        RectTransform* cover = AddButton("Cover")->gameObject().GetComponent<RectTransform>();
        const RectTransform* red = ui->gamePanel->redButton->gameObject().GetComponent<RectTransform>();
        cover->sizeDelta = {100.0f, 100.0f};
        // The headless screen is the canvas's reference size, so a screen pixel is a canvas unit.
        cover->anchoredPosition = cover->anchoredPosition + red->ScreenRect().Center() - cover->ScreenRect().Center();
        ASSERT_EQ(scene().System<UiInput>().ButtonAt(red->ScreenRect().Center()), cover->GetComponent<Button>());
    }
};

// A button the player could not press with a finger is not pressed by its key either, and nothing lying where it
// would be is pressed in its place.
TEST_P(KeyShortcutsBlockedTest, ItsKeyPressesNothing) {
    Reach(GameStates::Game);
    ASSERT_FALSE(HasFatalFailure());
    switch (GetParam().block) {
        case Block::NotInteractable:
            ui->gamePanel->redButton->interactable = false;
            break;
        case Block::CoveredByAButton:
            CoverTheRedButton();
            ASSERT_FALSE(HasFatalFailure());
            break;
    }
    EXPECT_EQ(PressKey(Key::Digit1), std::vector<std::string>{});
    EXPECT_FALSE(scene().System<KeyShortcuts>().Press(Key::R));
    EXPECT_EQ(clicks, 0) << "the cover took the press meant for the red button";
    EXPECT_EQ(PressKey(Key::Digit2), std::vector<std::string>{"YellowButton"}) << "only the red button is blocked";
}

INSTANTIATE_TEST_SUITE_P(Table, KeyShortcutsBlockedTest,
                         ::testing::Values(BlockedCase{"notInteractable", Block::NotInteractable},
                                           BlockedCase{"coveredByAButton", Block::CoveredByAButton}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace rw::test
