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
#include "tests/support/LogCapture.h"

namespace rw::test {

// A catalogue made in code and a fresh in-memory settings store; the managers enter the scene in the order of the
// game's main scene: the vehicle manager before the save store, whose first run reads the catalogue.
class ProgressFixture : public ::testing::Test {
protected:
    struct VehicleEntry {
        std::string id;
        Vehicle::VehicleGroup group = Vehicle::VehicleGroup::Base;
        int32_t order = 0;
    };

    void SetUp() override {
        Time::Reset();
        KeyValueStore::Install(KeyValueStore::OpenInMemory());
        LevelManager::collectedCoin = 0;
        _writeToken = Store().AddWriteObserver(
            [this](std::string_view key, const KeyValueStore::Value&) { writes.emplace_back(key); });
    }
    void TearDown() override {
        Store().RemoveWriteObserver(_writeToken);
        scene.reset();
        KeyValueStore::Install(nullptr);
    }

    static KeyValueStore& Store() { return KeyValueStore::Current(); }

    static std::shared_ptr<Vehicles> MakeCatalogue(const std::vector<VehicleEntry>& entries) {
        auto catalogue = std::make_shared<Vehicles>();
        for (const VehicleEntry& entry : entries) {
            auto vehicle = std::make_shared<Vehicle>();
            vehicle->vehicleId = entry.id;
            vehicle->name = "Vehicle_" + entry.id;
            vehicle->vehicleGroup = entry.group;
            vehicle->orderInGroup = entry.order;
            catalogue->listVehicles.emplace_back(std::shared_ptr<const Vehicle>(vehicle));
        }
        return catalogue;
    }

    // Starts the game's managers over the store as it is now (a start of the game).
    void StartManagers(std::shared_ptr<Vehicles> catalogue) {
        scene.reset();
        scene = std::make_unique<Scene>();
        auto managers = SceneObject::CreateDetached("VehicleManager");
        managers->AddComponent<VehicleManager>()->vehicleSo = AssetRef<Vehicles>(std::move(catalogue));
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
