#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/GameWorld.h"
#include "flow/GameManager.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/render/MeshRenderer.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/UiInput.h"
#include "progress/SaveLoadSystem.h"
#include "progress/ShopPopup.h"
#include "progress/SpinnerPopup.h"
#include "tests/support/EngineGlobals.h"
#include "tests/support/LogCapture.h"
#include "ui/MenuPanel.h"

namespace rw::test {

// The game's own main scene with its real catalogue of thirty vehicles, loaded as the program loads it over an
// in-memory store that a test fills first, then driven frame by frame and tapped through the UI.
class MainGameFixture : public ::testing::Test {
protected:
    void SetUp() override { ResetEngineGlobals(); }
    void TearDown() override {
        world.reset();
        ResetEngineGlobals();
    }

    static KeyValueStore& Store() { return KeyValueStore::Current(); }
    // A stored vehicle list of the thirty ids with the given ones owned and `selected` driven.
    static std::string VehicleList(const std::set<std::string>& owned, const std::string& selected) {
        std::string text = "{\"listVehicle\":[";
        for (int id = 0; id < 30; ++id) {
            const std::string name = std::to_string(id);
            text += (id > 0 ? "," : "") + std::string("{\"vehicleId\":\"") + name +
                    "\",\"isBought\":" + (owned.contains(name) ? "true" : "false") +
                    ",\"isSelected\":" + (name == selected ? "true" : "false") +
                    ",\"renkAlindiMi\":false,\"renkSecildiMi\":false}";
        }
        return text + "]}";
    }
    // Every vehicle owned but those given.
    static std::set<std::string> AllBut(const std::set<std::string>& locked) {
        std::set<std::string> owned;
        for (int id = 0; id < 30; ++id) {
            if (!locked.contains(std::to_string(id))) {
                owned.insert(std::to_string(id));
            }
        }
        return owned;
    }

    // Loads the main scene over the store as it is now and runs the first frame.
    void StartGame() {
        world = std::make_unique<GameWorld>(GameWorld::FindAssetsFolder());
        std::string error;
        ASSERT_TRUE(world->LoadMainScene(error)) << error;
        Frames(1);
    }
    Scene& scene() { return world->scene(); }
    void Frames(int count) { scene().StepFrames(count); }
    // A tap on the widget's centre, through the UI as a finger would.
    bool Tap(const Component* widget) { return widget != nullptr && scene().System<UiInput>().Tap(*widget); }
    GameManager::GameStates State() { return scene().FindObjectOfType<GameManager>()->GameState(); }
    ShopPopup& Shop() { return *scene().FindObjectOfType<ShopPopup>(); }
    SpinnerPopup& Spinner() { return *scene().FindObjectOfType<SpinnerPopup>(); }
    static SaveLoadSystem& Saves() { return *SaveLoadSystem::Instance; }

    // From the menu into the shop, with its panel popped to full size.
    void OpenShop() {
        ASSERT_TRUE(Tap(scene().FindObjectOfType<MenuPanel>()->shopButton.Get()));
        Frames(10);
        ASSERT_EQ(State(), GameManager::GameStates::Shop);
    }

    // The names of the active children of an object.
    static std::vector<std::string> ActiveChildren(const SceneObject& parent) {
        std::vector<std::string> names;
        for (size_t i = 0; i < parent.ChildCount(); ++i) {
            if (parent.Child(i)->activeSelf()) {
                names.push_back(parent.Child(i)->name);
            }
        }
        return names;
    }
    // The body renderer of a vehicle model: the first child of its first child.
    static const MeshRenderer* BodyOf(const SceneObject* model) {
        const SceneObject* body = model != nullptr && model->Child(0) ? model->Child(0)->Child(0) : nullptr;
        return body != nullptr ? body->GetComponent<MeshRenderer>() : nullptr;
    }
    // The vehicles driving under the vehicle parent.
    std::vector<SceneObject*> DrivingVehicles() {
        const SceneObject* parent = scene().Find("VehicleParent");
        std::vector<SceneObject*> vehicles;
        for (size_t i = 0; parent != nullptr && i < parent->ChildCount(); ++i) {
            vehicles.push_back(parent->Child(i));
        }
        return vehicles;
    }

    LogCapture log;
    std::unique_ptr<GameWorld> world;
};

}  // namespace rw::test
