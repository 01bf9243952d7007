#include <string>
#include <vector>

#include "tests/support/EventRecorder.h"
#include "tests/ui/HudFixture.h"

namespace rw::test {
namespace {

using GameStates = GameManager::GameStates;

// What the car would see of the time scale when it hears the restart.
float timeScaleHeard = -1.0f;
void HearRestart() {
    timeScaleHeard = Time::timeScale;
}

class PausePanelTest : public HudFixture {
protected:
    // Into a running level, then pause; the car answers a pause by stopping the game time.
    void PauseTheLevel() {
        StartGame();
        TapToPlay();
        Settle();
        Tap(game->pauseButton);
        Time::timeScale = 0.0f;
        Settle();
    }
};

TEST_F(PausePanelTest, PauseShowsThePausePanelAloneAndItsButtonsWorkWhileTheTimeStands) {
    PauseTheLevel();
    EXPECT_EQ(gameManager->GameState(), GameStates::Pause);
    EXPECT_TRUE(pause->IsShowing());
    EXPECT_FALSE(common->IsShowing()) << "the coin bar goes too";
    EXPECT_FALSE(game->IsShowing());
    // The pause panel popped on real time, so its button is whole and takes the tap.
    EXPECT_EQ(Tap(pause->continueButton), pause->continueButton);
    Settle();
    EXPECT_EQ(gameManager->GameState(), GameStates::Game);
    EXPECT_TRUE(game->IsShowing());
    EXPECT_TRUE(common->IsShowing());
    EXPECT_EQ(Time::timeScale, 0.0f) << "continuing is the car's to undo the pause, not the panel's";
}

TEST_F(PausePanelTest, RestartTellsTheCarFirstThenRunsTheTimeAndGoesBackToTheMenu) {
    PauseTheLevel();
    timeScaleHeard = -1.0f;
    PausePanel::OnRestartClicked.Subscribe<&HearRestart>();
    EventRecorder recorder;
    Tap(pause->restartButton);
    PausePanel::OnRestartClicked.Unsubscribe<&HearRestart>();

    EXPECT_EQ(timeScaleHeard, 0.0f) << "the car clears its run while the time still stands";
    EXPECT_EQ(Time::timeScale, 1.0f);
    const std::vector<std::string> expected = {"PausePanel.OnRestartClicked", "LevelManager.OnLevelPreStart"};
    std::vector<std::string> raised;
    for (const std::string& name : recorder.raised) {
        if (name.rfind("GameManager.", 0) != 0) {
            raised.push_back(name);
        }
    }
    EXPECT_EQ(raised, expected);
    Settle();
    EXPECT_EQ(gameManager->GameState(), GameStates::Menu);
    EXPECT_TRUE(menu->IsShowing());
}

}  // namespace
}  // namespace rw::test
