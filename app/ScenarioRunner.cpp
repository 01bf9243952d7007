/*
 * Plays the steps of a scenario against a scene, at most one frame per call of Advance; Run just
 * calls Advance until it returns false. Steps that take no frames run back to back through
 * RunStep, while a wait or an until fills _timed, which Advance then counts down frame by frame.
 * Both ways of finishing, success and failure, go through End, which stores the result, sets _over
 * and drops _timed. The scene and the scenario are held by reference, so both must outlive the
 * runner.
 */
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

// Rounds to the nearest frame, because a float division can land just under a whole number and a
// plain cast would then lose a frame. At 1/60 s a frame, 0.5 s gives 30, 0.01 s (0.6 of a frame)
// gives 1 and 0.005 s gives 0.
int64_t FramesFor(float seconds) {
    return static_cast<int64_t>(std::lround(seconds / Time::HeadlessDeltaTime));
}

}  // namespace

ScenarioRunner::ScenarioRunner(Scene& scene, const Scenario& scenario)
    : _scene(scene), _scenario(scenario), _online(scenario.online) {}

void ScenarioRunner::ApplyNetwork(bool online) {
    Reachability::SetOverride(online ? Reachability::State::ViaLocalAreaNetwork : Reachability::State::NotReachable);
}

ScenarioRunner::~ScenarioRunner() = default;

ScenarioRunner::Result ScenarioRunner::Run() {
    // Each Run goes through the steps from the first.
    _next = 0;
    _over = false;
    // Drops a timed step that earlier calls of Advance left half done, together with its event
    // watch.
    _timed.reset();
    while (Advance()) {
    }
    return _result;
}

// Loops through steps that take no frames and returns right after stepping one. The end is noticed
// only on the call after the last frame: a scenario of a single two-frame wait answers true, true,
// then false.
bool ScenarioRunner::Advance() {
    while (!_over) {
        if (_timed) {
            // A finished step is closed before another frame is stepped, so the next step starts
            // within the same call and a wait of zero frames costs none.
            if (TimedStepOver()) {
                continue;
            }
            --_timed->framesLeft;
            if (!Frame()) {
                End(Result{true, {}, true});
            }
            return !_over;
        }
        if (_next == _scenario.steps.size()) {
            End(Result{});
            break;
        }
        StartStep(_next++);
    }
    return false;
}

void ScenarioRunner::StartStep(size_t index) {
    const ScenarioStep& step = _scenario.steps[index];
    if (step.kind != ScenarioStep::Kind::Wait && step.kind != ScenarioStep::Kind::Until) {
        std::string why;
        if (!RunStep(step, why)) {
            Fail(index, why);
        }
        return;
    }
    _timed = std::make_unique<TimedStep>();
    _timed->index = index;
    _timed->framesLeft = FramesFor(step.seconds);
    if (step.kind == ScenarioStep::Kind::Until) {
        _timed->until = true;
        // The callback keeps a reference into the heap-allocated TimedStep, which stays put when
        // TimedStepOver moves the pointer. The watch belongs to that same step, so it goes away
        // with the flag it sets. It starts here, so an event raised by an earlier step does not
        // count.
        bool& raised = _timed->raised;
        const std::string& eventName = step.eventName;
        _timed->watch = std::make_unique<ScopedEventWatch>(
            [&raised, &eventName](std::string_view name, const std::optional<std::string>&) {
                if (name == eventName) {
                    raised = true;
                }
            });
    }
}

bool ScenarioRunner::TimedStepOver() {
    // An event raised during the very last frame still counts, since the flag is looked at after
    // that frame has run.
    if (_timed->framesLeft > 0 && !_timed->raised) {
        return false;
    }
    // Emptying _timed lets Advance go on to the next step, while the local pointer keeps the index
    // alive for the message.
    const std::unique_ptr<TimedStep> step = std::move(_timed);
    if (step->until && !step->raised) {
        Fail(step->index, "the event was not raised in time");
    }
    return true;
}

void ScenarioRunner::Fail(size_t index, const std::string& why) {
    End(Result{false, "steps[" + std::to_string(index) + "] " + _scenario.steps[index].Describe() + ": " + why});
}

void ScenarioRunner::End(Result result) {
    _result = std::move(result);
    _over = true;
    _timed.reset();
}

// The bot acts on what the scene's step left behind, and the hook comes last, so it sees the frame
// with the bot's presses already made.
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
        case ScenarioStep::Kind::Until:
            // Timed steps run a frame at a time from Advance.
            return true;
        case ScenarioStep::Kind::Tap:
            return Tap(step.tap, why);
        case ScenarioStep::Kind::Key:
            _scene.System<KeyInput>().Press(step.key);
            return true;
        case ScenarioStep::Kind::Network:
            _online = step.on;
            ApplyNetwork(_online);
            return true;
        case ScenarioStep::Kind::Bot:
            _botOn = step.on;
            // An autoplayer given through SetAutoplayer is kept, and switching the bot off does
            // not destroy it, so switching it on again goes on with the same one.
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

}  // namespace rw
