#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "app/Autoplayer.h"
#include "app/EventWatch.h"
#include "app/Scenario.h"

namespace rw {

class Scene;

// Runs a checked scenario's steps on a loaded scene, in order, with frames of exactly 1/60 s. The store entries
// are not its business: they go in before the scene is loaded (GameBoot). Taps go in through Input and keys
// through KeyInput, the doors the window's events use, so a scenario presses what a player would.
class ScenarioRunner {
public:
    struct Result {
        bool ok = true;
        // Set when !ok: names the step ("steps[3] until \"LevelManager.OnLevelComplete\" (timeout 5): ...").
        std::string message;
        // The frame hook ended the run early (the window was closed, the screenshot was taken); ok stays true.
        bool stopped = false;
    };
    // Called after every frame the runner steps; false ends the run there.
    using FrameHook = std::function<bool()>;

    ScenarioRunner(Scene& scene, const Scenario& scenario);
    ~ScenarioRunner();

    // Runs the steps from the first; stops at the first step that cannot finish: an `until` whose event did not come
    // in time, or a tap on a widget the scene does not have.
    Result Run();
    // The same run a frame at a time, for a host whose own loop calls it (the browser's animation frame): runs the
    // steps up to the next frame and that frame. False once the run is over; result() then says how it ended.
    bool Advance();
    const Result& result() const { return _result; }

    // What the `network` steps last said (the scenario's own setting before any); the device's reachability
    // follows it.
    bool online() const { return _online; }
    // Makes the device's reachability answer as the scenario says, whatever the machine's network does.
    static void ApplyNetwork(bool online);
    bool botOn() const { return _botOn; }
    // The autoplayer that `{"bot": true}` turns on; made on first use with the mechanism policy when none was given.
    void SetAutoplayer(std::unique_ptr<Autoplayer> autoplayer) { _bot = std::move(autoplayer); }
    // A windowed run pumps the window's events, presents the frame and counts it here; frames stay 1/60 s.
    void SetFrameHook(FrameHook hook) { _frameHook = std::move(hook); }

private:
    // The step that runs frames now: a `wait` or an `until`.
    struct TimedStep {
        size_t index = 0;
        int64_t framesLeft = 0;
        bool until = false;
        bool raised = false;
        std::unique_ptr<ScopedEventWatch> watch;
    };

    void StartStep(size_t index);
    // Ends the timed step once its frames ran out or its event came; false while it goes on.
    bool TimedStepOver();
    void Fail(size_t index, const std::string& why);
    void End(Result result);
    // The steps that take no frames.
    bool RunStep(const ScenarioStep& step, std::string& why);
    // False once the frame hook asked to stop.
    bool Frame();
    bool Tap(const TapTarget& target, std::string& why);

    Scene& _scene;
    const Scenario& _scenario;
    bool _online;
    bool _botOn = false;
    std::unique_ptr<Autoplayer> _bot;
    FrameHook _frameHook;
    bool _stopped = false;
    size_t _next = 0;
    std::unique_ptr<TimedStep> _timed;
    bool _over = false;
    Result _result;
};

}  // namespace rw
