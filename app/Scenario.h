#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "app/TapTarget.h"
#include "platform/input/KeyInput.h"
#include "platform/store/KeyValueStore.h"

namespace rw {

// One step of a scenario, already checked: only the members of its kind are meaningful.
struct ScenarioStep {
    enum class Kind : int32_t { Wait = 0, Tap = 1, Key = 2, Until = 3, Network = 4, Bot = 5 };

    Kind kind = Kind::Wait;
    // Wait: how long; Until: the timeout. Seconds of real time, so a pause does not stretch them.
    float seconds = 0.0f;
    TapTarget tap;
    KeyInput::Key key = KeyInput::Key::Space;
    // Until: the event's trace name, "LevelManager.OnLevelComplete".
    std::string eventName;
    // Network: online; Bot: on.
    bool on = false;

    // How messages name the step: `tap "GamePanel.pauseButton"`.
    std::string Describe() const;
};

// How the local ad network behaves in a scenario run.
struct ScenarioAds {
    bool fill = true;
    float latency = 0.5f;
    float duration = 2.0f;
};

// A scripted run: settings written before the game starts, the network and ads it starts with, and its steps.
struct Scenario {
    std::vector<std::pair<std::string, KeyValueStore::Value>> store;
    bool online = true;
    ScenarioAds ads;
    std::vector<ScenarioStep> steps;
};

}  // namespace rw
