#include <gtest/gtest.h>

#include "flow/GameManager.h"
#include "flow/LevelManager.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/prefab/SceneFile.h"
#include "platform/store/KeyValueStore.h"
#include "progress/SaveLoadSystem.h"
#include "tests/support/EngineGlobals.h"
#include "tests/support/EventRecorder.h"
#include "tests/support/LogCapture.h"
#include "vehicle/VehicleController.h"

namespace rw::test {
namespace {

// The game's own main scene, loaded as the game loads it.
class MainSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetEngineGlobals();
        roots = SceneFile::Load(scene, assets, "scenes/Main.json");
    }
    void TearDown() override { ResetEngineGlobals(); }

    LogCapture log;
    AssetDatabase assets{std::string(ROADWRIGHT_SOURCE_DIR) + "/assets"};
    Scene scene;
    std::vector<SceneObject*> roots;
};

TEST_F(MainSceneTest, LoadsWithoutErrors) {
    EXPECT_FALSE(roots.empty());
    EXPECT_TRUE(log.Texts(Log::Level::Error).empty()) << log.Texts(Log::Level::Error).front();
    EXPECT_TRUE(SaveLoadSystem::Instance);
    EXPECT_TRUE(LevelManager::currentLevel) << "the level manager placed a level when it was enabled";
}

// The order of the scene fixes the order of the completion handlers: the store pays the coins of the finished level
// before the level manager rebuilds the level and clears them.
TEST_F(MainSceneTest, CompletionPaysThePickedUpCoinsBeforeTheLevelIsRebuilt) {
    scene.Step(1.0f / 60.0f);
    VehicleController::OnCoinCollected.Raise();
    VehicleController::OnCoinCollected.Raise();
    LevelManager::LevelComplete();
    EXPECT_EQ(KeyValueStore::Current().GetInt("Coin", 0), 52);
    EXPECT_EQ(LevelManager::collectedCoin, 0);
}

TEST_F(MainSceneTest, TheFirstFrameShowsTheMenu) {
    scene.Step(1.0f / 60.0f);
    auto* gameManager = scene.FindObjectOfType<GameManager>();
    ASSERT_NE(gameManager, nullptr);
    EXPECT_EQ(gameManager->GameState(), GameManager::GameStates::Menu);
}

// With three saved keys and a locked vehicle at launch, the game manager's menu comes before the game's first
// pre-start, whose spinner trigger then opens the spinner; nothing sets the menu after it, so the spinner stays.
TEST(MainSceneLaunchTest, TheSpinnerOpenedAtLaunchStaysOpen) {
    ResetEngineGlobals();
    KeyValueStore::Current().SetInt("Keys", 3);
    {
        LogCapture log;
        AssetDatabase assets{std::string(ROADWRIGHT_SOURCE_DIR) + "/assets"};
        Scene scene;
        ASSERT_FALSE(SceneFile::Load(scene, assets, "scenes/Main.json").empty());
        EventRecorder events;
        scene.Step(1.0f / 60.0f);
        EXPECT_EQ(
            events.Starting("GameManager."),
            (std::vector<std::string>{"GameManager.OnGameStateChanged:Menu", "GameManager.OnGameStateChanged:Menu",
                                      "GameManager.OnGameStateChanged:Spinner"}));
        scene.StepFrames(60);
        EXPECT_EQ(scene.FindObjectOfType<GameManager>()->GameState(), GameManager::GameStates::Spinner);
    }
    ResetEngineGlobals();
}

}  // namespace
}  // namespace rw::test
