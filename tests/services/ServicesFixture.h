/*
 * Loads the game's main scene for a test and lets it step frames, switch the network, tap the
 * retry button and read the state of the connection gate. Launch has to come first, since the
 * other members, apart from SetOnline, reach through the world or the gate it fills in.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "app/GameWorld.h"
#include "flow/LevelManager.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/device/Reachability.h"
#include "platform/input/Input.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Screen.h"
#include "services/InternetAvailabilityCheck.h"
#include "tests/support/EngineGlobals.h"
#include "tests/support/LogCapture.h"
#include "vehicle/VehicleController.h"

namespace rw::test {

// The game's own main scene on an in-memory store, with the saved level and the network the test says, played in
// frames of 1/60 s of real time.
class ServicesFixture : public ::testing::Test {
protected:
    void TearDown() override {
        // The world goes before the reset, so whatever its destruction still changes in the
        // globals is put back too.
        world.reset();
        ResetEngineGlobals();
    }
    // Without a level nothing is saved under "Level", as on a first run.
    void Launch(bool online, std::optional<int32_t> level = 3) {
        ResetEngineGlobals();
        if (level) {
            KeyValueStore::Current().SetInt("Level", *level);
        }
        // After the reset, which would undo it, and before the scene loads, because the gate
        // already shows its overlay at launch when offline.
        SetOnline(online);
        world = std::make_unique<GameWorld>(GameWorld::FindAssetsFolder());
        std::string error;
        ASSERT_TRUE(world->LoadMainScene(error)) << error;
        gate = InternetAvailabilityCheck::instance.Get();
        ASSERT_NE(gate, nullptr);
    }
    static void SetOnline(bool online) {
        Reachability::SetOverride(online ? Reachability::State::ViaLocalAreaNetwork
                                         : Reachability::State::NotReachable);
    }
    Scene& scene() { return world->scene(); }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            scene().Step(1.0f / 60.0f);
        }
    }
    // Through the pointer, as a player taps it; true when the retry button took the tap.
    bool TapRetry() {
        SceneObject* retry = gate->_noInternetConnectionPanel->Find("RetryButton");
        Button* button = retry != nullptr ? retry->GetComponent<Button>() : nullptr;
        // A hidden button is still found by name but does not take the tap, so the result is false
        // while a search runs.
        return button != nullptr && scene().System<Input>().Tap(*button).Get() == button;
    }
    bool Overlay() const { return gate->IsBlocking(); }
    bool Searching() const { return gate->_searchInternetConnectionPanel->activeSelf(); }
    bool NoConnection() const { return gate->_noInternetConnectionPanel->activeSelf(); }
    Vector3 Car() { return scene().FindObjectOfType<VehicleController>()->transform().position(); }

    LogCapture log;
    std::unique_ptr<GameWorld> world;
    // Not owned: it points into the world's scene and is valid as long as that lives.
    InternetAvailabilityCheck* gate = nullptr;
};

}  // namespace rw::test
