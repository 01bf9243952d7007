/*
 * Runs one test body over a table of HUD buttons, checking that a tap raises the right event and
 * only while the button's panel shows. Each row names a button, the event expected from it, and
 * one game state that shows its panel and one that hides it. The body subscribes a counter to the
 * event, taps in the hiding state, then taps in the showing state. The counter lives outside the
 * fixture, so SetUp zeroes it and TearDown takes the handler off the event again.
 */
#include <string>

#include "tests/ui/HudFixture.h"

namespace rw::test {
namespace {

using GameStates = GameManager::GameStates;

// At namespace scope because Subscribe takes its handler as a template argument, here a plain
// function with no object to keep a count in.
int raisedCount = 0;
void CountRaise() {
    ++raisedCount;
}

struct ButtonCase {
    const char* what;
    // A function rather than a button, since the table is built before a fixture exists; the body
    // calls it on the running fixture. The lambdas in the table capture nothing, so they convert
    // to this pointer type.
    Ref<Button> (*button)(HudFixture&);
    Event<>* event;
    GameStates showing;  // a state that shows the button's panel
    GameStates hiding;   // one that hides it
};

class PanelButtonsTest : public HudFixture, public ::testing::WithParamInterface<ButtonCase> {
protected:
    void SetUp() override {
        HudFixture::SetUp();
        raisedCount = 0;
    }
    void TearDown() override {
        // Done here rather than at the end of the body, so it also happens when the body stops
        // early. Two rows share LevelManager::OnLevelPreStart, and a handler left on it could
        // count in the later one.
        GetParam().event->Unsubscribe<&CountRaise>();
        HudFixture::TearDown();
    }
};

TEST_P(PanelButtonsTest, ATapRaisesTheButtonsEventOnlyWhileItsPanelShows) {
    const ButtonCase& param = GetParam();
    StartGame();
    // Subscribed after StartGame, so nothing raised while the game starts is counted.
    param.event->Subscribe<&CountRaise>();
    Ref<Button> button = param.button(*this);

    // The hiding state goes first: the count is still 0 after it, so the 1 at the end comes from
    // the second tap alone.
    gameManager->SetGameState(param.hiding);
    Settle();
    Tap(button);
    EXPECT_EQ(raisedCount, 0) << "a hidden panel's button is not clicked";

    gameManager->SetGameState(param.showing);
    Settle();
    // Tap gives back the button that took it, so this also fails if another widget lies on top.
    EXPECT_EQ(Tap(button), button);
    EXPECT_EQ(raisedCount, 1);
}

// The field `what` becomes the end of each test's name, so it must be unique and hold only
// characters GoogleTest accepts in a name.
INSTANTIATE_TEST_SUITE_P(
    Table, PanelButtonsTest,
    ::testing::Values(ButtonCase{"tapToPlay", [](HudFixture& f) { return f.menu->tapToPlayButton; },
                                 &LevelManager::OnLevelStart, GameStates::Menu, GameStates::Game},
                      ButtonCase{"noAds", [](HudFixture& f) { return f.menu->noAdsButton; },
                                 &MenuPanel::OnNoAdsButtonClicked, GameStates::Menu, GameStates::Game},
                      ButtonCase{"shop", [](HudFixture& f) { return f.menu->shopButton; },
                                 &MenuPanel::OnShopButtonClicked, GameStates::Menu, GameStates::Game},
                      ButtonCase{"settings", [](HudFixture& f) { return f.menu->settingsButton; },
                                 &MenuPanel::OnSettingsButtonClicked, GameStates::Menu, GameStates::Pause},
                      ButtonCase{"red", [](HudFixture& f) { return f.game->redButton; }, &GamePanel::OnRedButtonClicked,
                                 GameStates::Game, GameStates::Menu},
                      ButtonCase{"yellow", [](HudFixture& f) { return f.game->yellowButton; },
                                 &GamePanel::OnYellowButtonClicked, GameStates::Game, GameStates::Complete},
                      ButtonCase{"blue", [](HudFixture& f) { return f.game->blueButton; },
                                 &GamePanel::OnBlueButtonClicked, GameStates::Game, GameStates::Menu},
                      ButtonCase{"pause", [](HudFixture& f) { return f.game->pauseButton; }, &GamePanel::OnPauseClicked,
                                 GameStates::Game, GameStates::Pause},
                      ButtonCase{"continue", [](HudFixture& f) { return f.pause->continueButton; },
                                 &PausePanel::OnContinueClicked, GameStates::Pause, GameStates::Game},
                      ButtonCase{"restart", [](HudFixture& f) { return f.pause->restartButton; },
                                 &PausePanel::OnRestartClicked, GameStates::Pause, GameStates::Menu},
                      ButtonCase{"continueAfterACompletion",
                                 [](HudFixture& f) { return f.complete->tapToContinueButton; },
                                 &LevelManager::OnLevelPreStart, GameStates::Complete, GameStates::Game},
                      ButtonCase{"restartAfterAFail", [](HudFixture& f) { return f.fail->tapToRestartButton; },
                                 &LevelManager::OnLevelRestart, GameStates::Fail, GameStates::Complete},
                      ButtonCase{"continueAfterTheLastLevel",
                                 [](HudFixture& f) { return f.allComplete->tapToContinueButton; },
                                 &LevelManager::OnLevelPreStart, GameStates::AllComplete, GameStates::Fail}),
    [](const auto& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace rw::test
