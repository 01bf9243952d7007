#include <gtest/gtest.h>

#include <string>

#include "flow/GameManager.h"
#include "flow/LevelManager.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/prefab/SceneFile.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Screen.h"
#include "platform/ui/UiInput.h"
#include "tests/support/EngineGlobals.h"
#include "tests/support/LogCapture.h"
#include "ui/UIManager.h"
#include "vehicle/VehicleController.h"

namespace rw::test {
namespace {

// The panels as the game's own main scene lays them out and wires them, played through taps.
class MainSceneHudTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetEngineGlobals();
        KeyValueStore::Current().SetInt("Coin", 30);
        SceneFile::Load(scene, assets, "scenes/Main.json");
        scene.StepFrames(12);
        gameManager = scene.FindObjectOfType<GameManager>();
        uiManager = scene.FindObjectOfType<UIManager>();
    }
    void TearDown() override { ResetEngineGlobals(); }

    Ref<Button> Tap(const Ref<Button>& button) { return scene.System<UiInput>().Tap(*button); }

    LogCapture log;
    AssetDatabase assets{std::string(ROADWRIGHT_SOURCE_DIR) + "/assets"};
    Scene scene;
    GameManager* gameManager = nullptr;
    UIManager* uiManager = nullptr;
};

TEST_F(MainSceneHudTest, EveryWidgetIsWiredAndAPlayerCanStartPauseAndRestart) {
    ASSERT_NE(uiManager, nullptr);
    for (const std::string& warning : log.Texts(Log::Level::Warning)) {
        EXPECT_EQ(warning.find("Panel:"), std::string::npos) << warning;
    }
    CommonPanel& common = *uiManager->commonPanel;
    EXPECT_EQ(common.coinText->text, "30");

    EXPECT_EQ(Tap(uiManager->menuPanel->tapToPlayButton), uiManager->menuPanel->tapToPlayButton);
    scene.StepFrames(12);
    EXPECT_EQ(gameManager->GameState(), GameManager::GameStates::Game);
    GamePanel& game = *uiManager->gamePanel;
    EXPECT_EQ(game.currentLevelText->text, "LEVEL 1");
    VehicleController::OnCoinCollected.Raise();
    EXPECT_EQ(common.coinText->text, "31");

    // Each colour button is reachable on the HUD, none covered by another widget.
    for (const Ref<Button>& colour : {game.redButton, game.yellowButton, game.blueButton}) {
        EXPECT_EQ(Tap(colour), colour);
    }
    EXPECT_EQ(Tap(game.pauseButton), game.pauseButton);
    scene.StepFrames(12);
    EXPECT_EQ(gameManager->GameState(), GameManager::GameStates::Pause);
    EXPECT_EQ(Tap(uiManager->pausePanel->restartButton), uiManager->pausePanel->restartButton);
    scene.StepFrames(12);
    EXPECT_EQ(gameManager->GameState(), GameManager::GameStates::Menu);
    EXPECT_EQ(common.coinText->text, "30");
}

// The main scene enables the canvas before the save store and the level manager, so the completion panel hears the
// finish first: it names the level just finished and counts its coins. Its buttons, and the fail panel's, take a
// player's tap where the scene lays them out.
TEST_F(MainSceneHudTest, TheResultPanelsNameTheFinishedLevelAndLeadOnThroughTheirButtons) {
    ASSERT_NE(uiManager, nullptr);
    Tap(uiManager->menuPanel->tapToPlayButton);
    scene.StepFrames(12);
    VehicleController::OnCoinCollected.Raise();
    LevelManager::LevelComplete();
    scene.StepFrames(12);
    ASSERT_EQ(gameManager->GameState(), GameManager::GameStates::Complete);
    LevelCompletePanel& complete = *uiManager->levelCompletePanel;
    EXPECT_EQ(complete.levelText->text, "1<size=60%>st");
    EXPECT_EQ(complete.coinText->text, "50");
    EXPECT_EQ(complete.bonusCoinText->text, "1");
    EXPECT_TRUE(complete.bonusCoinText->gameObject().parent()->activeSelf());
    EXPECT_EQ(Tap(complete.rewardedButton), complete.rewardedButton);
    EXPECT_EQ(Tap(complete.tapToContinueButton), complete.tapToContinueButton);
    scene.StepFrames(12);
    EXPECT_EQ(gameManager->GameState(), GameManager::GameStates::Menu);

    Tap(uiManager->menuPanel->tapToPlayButton);
    scene.StepFrames(12);
    LevelManager::LevelFail();
    scene.StepFrames(12);
    ASSERT_EQ(gameManager->GameState(), GameManager::GameStates::Fail);
    const Ref<Button> restart = uiManager->levelFailPanel->tapToRestartButton;
    EXPECT_EQ(Tap(restart), restart);
    scene.StepFrames(12);
    EXPECT_EQ(gameManager->GameState(), GameManager::GameStates::Menu);
}

}  // namespace
}  // namespace rw::test
