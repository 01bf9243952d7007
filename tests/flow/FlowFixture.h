#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "flow/GameManager.h"
#include "flow/LevelManager.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/store/KeyValueStore.h"
#include "progress/SaveLoadSystem.h"
#include "progress/VehicleManager.h"
#include "tests/support/Catalogues.h"
#include "tests/support/EngineGlobals.h"
#include "tests/support/EventRecorder.h"
#include "tests/support/LogCapture.h"
#include "ui/UIManager.h"

namespace rw::test {

// The managers of the game flow in the order of the main scene (vehicle manager, save store, panels, panel manager,
// game manager, level manager), over a fresh in-memory store and the small level catalogue of tests/data/flow
// (LoadFlowLevels).
class FlowFixture : public ::testing::Test {
protected:
    void SetUp() override { ResetEngineGlobals(); }
    void TearDown() override {
        scene.reset();
        ResetEngineGlobals();
    }

    static KeyValueStore& Store() { return KeyValueStore::Current(); }

    // Builds the scene and runs its first frame, as the game's start does. `vehicles` is the catalogue; "13" is the
    // starter.
    void StartGame(const std::vector<VehicleEntry>& vehicles = {{"13"}, {"14"}}) {
        scene = std::make_unique<Scene>();
        auto vehicleManager = SceneObject::CreateDetached("VehicleManager");
        vehicleManager->AddComponent<VehicleManager>()->vehicleSo = MakeVehicles(vehicles);
        scene->Adopt(std::move(vehicleManager));
        scene->CreateObject("SaveLoadSystem")->AddComponent<SaveLoadSystem>();

        SceneObject* canvas = scene->CreateObject("Canvas");
        auto uiManagerObject = SceneObject::CreateDetached("UIManager");
        UIManager* uiManager = uiManagerObject->AddComponent<UIManager>();
        uiManager->menuPanel = AddPanel<MenuPanel>(*canvas, "MenuPanel");
        uiManager->gamePanel = AddPanel<GamePanel>(*canvas, "GamePanel");
        uiManager->levelCompletePanel = AddPanel<LevelCompletePanel>(*canvas, "LevelCompletePanel");
        uiManager->levelFailPanel = AddPanel<LevelFailPanel>(*canvas, "LevelFailPanel");
        uiManager->commonPanel = AddPanel<CommonPanel>(*canvas, "CommonPanel");
        uiManager->settingsPopup = AddPanel<SettingsPopup>(*canvas, "SettingsPopup");
        uiManager->shopPopup = AddPanel<ShopPopup>(*canvas, "ShopPopup");
        uiManager->spinnerPopup = AddPanel<SpinnerPopup>(*canvas, "SpinnerPopup");
        uiManager->pausePanel = AddPanel<PausePanel>(*canvas, "PausePanel");
        uiManager->allLevelsCompletedPanel = AddPanel<AllLevelsCompletedPanel>(*canvas, "AllLevelsCompletedPanel");
        this->uiManager = scene->Adopt(std::move(uiManagerObject))->GetComponent<UIManager>();

        auto gameManagerObject = SceneObject::CreateDetached("GameManager");
        gameManagerObject->AddComponent<GameManager>()->uiManager = this->uiManager;
        gameManager = scene->Adopt(std::move(gameManagerObject))->GetComponent<GameManager>();

        levelParent = scene->CreateObject("Levels");
        auto levelManagerObject = SceneObject::CreateDetached("LevelManager");
        LevelManager* levelManager = levelManagerObject->AddComponent<LevelManager>();
        levelManager->levelSO = LoadFlowLevels(assets);
        levelManager->levelParent = &levelParent->transform();
        scene->Adopt(std::move(levelManagerObject));
        scene->Step(1.0f / 60.0f);
    }

    // The level IDs of the level copies standing under the level parent.
    std::vector<std::string> PlacedLevelIds() const {
        std::vector<std::string> ids;
        for (size_t i = 0; i < levelParent->ChildCount(); ++i) {
            if (const Level* level = levelParent->Child(i)->GetComponent<Level>()) {
                ids.push_back(level->levelID);
            }
        }
        return ids;
    }

    // Saves three keys; with `lockedLeft` false every vehicle is owned.
    void SaveThreeKeys(bool lockedLeft) {
        Store().SetInt("Keys", 3);
        if (!lockedLeft) {
            SaveLoadSystem::Instance->UnlockAllVehicles();
        }
    }

    AssetDatabase assets = FlowAssets();
    std::unique_ptr<Scene> scene;
    SceneObject* levelParent = nullptr;
    UIManager* uiManager = nullptr;
    GameManager* gameManager = nullptr;
    LogCapture log;

private:
    template <class T>
    Ref<T> AddPanel(SceneObject& canvas, const std::string& name) {
        return canvas.CreateChild(name)->AddComponent<T>();
    }
};

}  // namespace rw::test
