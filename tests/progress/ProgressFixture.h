#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "flow/LevelManager.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/store/KeyValueStore.h"
#include "progress/SaveLoadSystem.h"
#include "progress/VehicleManager.h"
#include "tests/support/Catalogues.h"
#include "tests/support/EngineGlobals.h"
#include "tests/support/LogCapture.h"

namespace rw::test {

// A catalogue made in code and a fresh in-memory settings store; the managers enter the scene in the order of the
// game's main scene: the vehicle manager before the save store, whose first run reads the catalogue.
class ProgressFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ResetEngineGlobals();
        _writeToken = Store().AddWriteObserver(
            [this](std::string_view key, const KeyValueStore::Value&) { writes.emplace_back(key); });
    }
    void TearDown() override {
        Store().RemoveWriteObserver(_writeToken);
        scene.reset();
        ResetEngineGlobals();
    }

    static KeyValueStore& Store() { return KeyValueStore::Current(); }

    // Starts the game's managers over the store as it is now (a start of the game).
    void StartManagers(const AssetRef<Vehicles>& catalogue) {
        scene.reset();
        scene = std::make_unique<Scene>();
        auto managers = SceneObject::CreateDetached("VehicleManager");
        managers->AddComponent<VehicleManager>()->vehicleSo = catalogue;
        scene->Adopt(std::move(managers));
        scene->CreateObject("SaveLoadSystem")->AddComponent<SaveLoadSystem>();
    }

    static SaveLoadSystem& Saves() { return *SaveLoadSystem::Instance; }

    std::unique_ptr<Scene> scene;
    std::vector<std::string> writes;
    LogCapture log;

private:
    uint64_t _writeToken = 0;
};

}  // namespace rw::test
