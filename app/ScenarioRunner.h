#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "app/Autoplayer.h"
#include "app/Scenario.h"

namespace rw {

class Scene;

// Runs a checked scenario's steps on a loaded scene, in order, with frames of exactly 1/60 s. The store entries
// are not its business: they go in before the scene is loaded (GameBoot).
class ScenarioRunner {
public:
    struct Result {
        bool ok = true;
        // Set when !ok: names the step ("steps[3] until \"LevelManager.OnLevelComplete\" (timeout 5): ...").
        std::string message;
    };

    static constexpr float FrameSeconds = 1.0f / 60.0f;

    ScenarioRunner(Scene& scene, const Scenario& scenario);

    // Stops at the first step that cannot finish: an `until` whose event did not come in time, or a tap on a
    // widget the scene does not have.
    Result Run();

    // What the `network` steps last said (the scenario's own setting before any); for device services to read.
    bool online() const { return _online; }
    bool botOn() const { return _botOn; }
    // The autoplayer that `{"bot": true}` turns on; made on first use with the mechanism policy when none was given.
    void SetAutoplayer(std::unique_ptr<Autoplayer> autoplayer) { _bot = std::move(autoplayer); }

private:
    bool RunStep(const ScenarioStep& step, std::string& why);
    void Frame();
    bool Tap(const TapTarget& target, std::string& why);
    bool Until(const std::string& eventName, float timeout);

    Scene& _scene;
    const Scenario& _scenario;
    bool _online;
    bool _botOn = false;
    std::unique_ptr<Autoplayer> _bot;
};

}  // namespace rw
