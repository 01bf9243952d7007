#include "app/ScenarioRunner.h"

#include <cmath>

#include "app/EventWatch.h"
#include "app/MechanismPolicy.h"
#include "platform/core/Component.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/device/Reachability.h"
#include "platform/input/Input.h"

namespace rw {

namespace {

int64_t FramesFor(float seconds) {
    return static_cast<int64_t>(std::lround(seconds / Time::HeadlessDeltaTime));
}

}  // namespace

ScenarioRunner::ScenarioRunner(Scene& scene, const Scenario& scenario)
    : _scene(scene), _scenario(scenario), _online(scenario.online) {}

void ScenarioRunner::ApplyNetwork(bool online) {
    Reachability::SetOverride(online ? Reachability::State::ViaLocalAreaNetwork : Reachability::State::NotReachable);
}

ScenarioRunner::Result ScenarioRunner::Run() {
    for (size_t i = 0; i < _scenario.steps.size(); ++i) {
        const ScenarioStep& step = _scenario.steps[i];
        std::string why;
        if (!RunStep(step, why)) {
            return Result{false, "steps[" + std::to_string(i) + "] " + step.Describe() + ": " + why};
        }
        if (_stopped) {
            return Result{true, {}, true};
        }
    }
    return Result{};
}

bool ScenarioRunner::Frame() {
    _scene.Step(Time::HeadlessDeltaTime);
    if (_botOn && _bot) {
        _bot->Tick();
    }
    if (_frameHook && !_frameHook()) {
        _stopped = true;
    }
    return !_stopped;
}

bool ScenarioRunner::RunStep(const ScenarioStep& step, std::string& why) {
    switch (step.kind) {
        case ScenarioStep::Kind::Wait:
            for (int64_t frame = FramesFor(step.seconds); frame > 0; --frame) {
                if (!Frame()) {
                    break;
                }
            }
            return true;
        case ScenarioStep::Kind::Tap:
            return Tap(step.tap, why);
        case ScenarioStep::Kind::Key:
            _scene.System<KeyInput>().Press(step.key);
            return true;
        case ScenarioStep::Kind::Until:
            if (!Until(step.eventName, step.seconds)) {
                why = "the event was not raised in time";
                return false;
            }
            return true;
        case ScenarioStep::Kind::Network:
            _online = step.on;
            ApplyNetwork(_online);
            return true;
        case ScenarioStep::Kind::Bot:
            _botOn = step.on;
            if (_botOn && !_bot) {
                _bot = std::make_unique<Autoplayer>(_scene, std::make_unique<MechanismPolicy>());
            }
            if (_bot) {
                // The scenario taps the menus itself; the bot only presses colours.
                _bot->drivesMenus = false;
            }
            return true;
    }
    return true;
}

bool ScenarioRunner::Tap(const TapTarget& target, std::string& why) {
    Object* widget = target.Resolve(_scene, why);
    if (widget == nullptr) {
        return false;
    }
    // A hidden or non-interactable widget takes the tap without a click, as it would from a player: the step ran.
    // A target by name is an object; its transform stands for it.
    if (auto* object = dynamic_cast<SceneObject*>(widget)) {
        widget = &object->transform();
    }
    if (auto* component = dynamic_cast<Component*>(widget)) {
        _scene.System<Input>().Tap(*component);
    }
    return true;
}

bool ScenarioRunner::Until(const std::string& eventName, float timeout) {
    bool raised = false;
    ScopedEventWatch watch([&](std::string_view name, const std::optional<std::string>&) {
        if (name == eventName) {
            raised = true;
        }
    });
    for (int64_t frame = FramesFor(timeout); frame > 0 && !raised; --frame) {
        if (!Frame()) {
            break;
        }
    }
    // A run the hook stopped is not a timeout.
    return raised || _stopped;
}

}  // namespace rw
