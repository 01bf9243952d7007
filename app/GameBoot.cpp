/*
 * Takes a run from parsed options to its exit code. Start prepares the data folder, random
 * numbers, clock, network, window, saved values and world, in an order where each step can rely on
 * the ones before, and picks a mode. Frame is then called until it returns false: the window and
 * scenario modes come back to it again and again, while the headless and autoplay modes run their
 * whole loop inside one call. Scenario and autoplay runs share AfterScriptedFrame, which counts
 * the frame, shows it and decides whether to go on. Frame limits and the screenshot are both
 * measured against the one counter _framesRun.
 */
#include "app/GameBoot.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string_view>
#include <system_error>
#include <thread>

#include "app/Autoplayer.h"
#include "app/FrameTimes.h"
#include "app/MechanismPolicy.h"
#include "app/RandomPressPolicy.h"
#include "app/ScenarioParser.h"
#include "app/ScenarioRunner.h"
#include "app/TraceWriter.h"
#include "platform/analytics/Analytics.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/device/AppLifecycle.h"
#include "platform/device/Reachability.h"
#include "platform/store/KeyValueStore.h"
#include "progress/SaveLoadSystem.h"
#include "progress/VehiclesPP.h"

namespace rw {

GameBoot::GameBoot(LaunchOptions options) : _options(std::move(options)) {}

// Takes the run apart in a fixed order, roughly the reverse of how it was put together; moving a
// line can leave something using what is already gone.
GameBoot::~GameBoot() {
    // What drives or watches the scene goes before it.
    _runner.reset();
    _trace.reset();
    if (_session) {
        // Detached while the world still exists, and destroyed after it, so the session outlives
        // the world it was attached to.
        _session->Detach();
    }
    _world.reset();
    _session.reset();
    // Comes after the world's end, so values written while the scene is torn down are flushed too.
    KeyValueStore::Current().Flush();
    // Removed before analytics closes, so a later commit cannot call Flush on it.
    AppLifecycle::RemoveCommitHandler(_analyticsFlush);
    Analytics::Close();
    Reachability::Reset();
    // Last, so what the steps above log can still reach the file.
    _logFile.reset();
}

// Turns seconds of play into a count of simulated frames, rounded to the nearest: 0.5 s at 1/60 s
// a frame is 30. The result is at least 1, so a delay of 0 waits for the first frame that has been
// stepped.
int64_t GameBoot::ScreenshotFrame(float seconds) {
    return std::max<int64_t>(1, std::llround(static_cast<double>(seconds) / Time::HeadlessDeltaTime));
}

// The window's error may already open with the words this line starts with. They are cut off, so
// "no display available: x" ends up as "(x)" and is not said twice.
std::string GameBoot::NoDisplayLine(const std::string& windowError) {
    constexpr std::string_view Prefix = "no display available: ";
    const std::string reason = windowError.starts_with(Prefix) ? windowError.substr(Prefix.size()) : windowError;
    return "roadwright: no display available (" + reason +
           "); to play without a window: roadwright --headless --autoplay";
}

// Builds the settings in layers: the defaults, then the scenario if there is one, then the command
// line on top. With a scenario that turns fill off, --ads fill still gives a fill rate of 1, while
// the scenario's latency and duration stay.
LocalAdNetwork::Settings GameBoot::AdSettings(const LaunchOptions& options, const Scenario* scenario, bool windowed) {
    LocalAdNetwork::Settings settings;
    if (scenario != nullptr) {
        settings.fillRate = scenario->ads.fill ? 1.0f : 0.0f;
        settings.latency = scenario->ads.latency;
        settings.duration = scenario->ads.duration;
    }
    if (options.ads) {
        // The failing mode keeps the fill rate at 1, because an ad has to load before it can fail
        // to open.
        settings.fillRate = *options.ads == LaunchOptions::AdsMode::NoFill ? 0.0f : 1.0f;
        settings.failToOpen = *options.ads == LaunchOptions::AdsMode::Fail;
    }
    // A scripted run in the window plays as its headless twin does, frame for frame.
    const bool scripted = options.scenario || options.autoplay;
    // False for one case, a window without a scenario or the autoplayer, where a person is there
    // to close the ad.
    settings.closesItself = !windowed || scripted;
    return settings;
}

// Settles the folder first, then locks it, then opens the files in it. A missing folder or lock
// ends the run with a message before the store is installed; a log file that cannot be opened
// costs a warning and no more.
bool GameBoot::PrepareDataFolder() {
    if (_options.dataDir) {
        _dataDir = *_options.dataDir;
    } else {
        std::string why;
        _dataDir = KeyValueStore::DefaultDataDirectory(why);
        if (_dataDir.empty()) {
            std::fprintf(stderr,
                         "roadwright: the system gives no folder to keep progress in (%s); give one with "
                         "--data-dir DIR\n",
                         why.c_str());
            return false;
        }
    }
    std::error_code error;
    // The returned bool is no use here: it is false for a folder that already exists. The error
    // code alone tells a failure.
    std::filesystem::create_directories(_dataDir, error);
    if (error) {
        std::fprintf(stderr, "roadwright: cannot use the data folder '%s': %s\n", _dataDir.string().c_str(),
                     error.message().c_str());
        return false;
    }
    std::string lockError;
    // Taken before the log, the store and analytics are opened, so a run that does not get the
    // lock leaves those files alone. The member keeps it after this method returns.
    _folderLock = DataFolderLock::Take(_dataDir, lockError);
    if (!_folderLock) {
        std::fprintf(stderr, "roadwright: %s\n", lockError.c_str());
        return false;
    }
    _logFile = LogFile::Open(_dataDir / LogFile::FileName);
    if (!_logFile) {
        Log::Warning("The log file in '" + _dataDir.string() + "' cannot be written; logging to the terminal only.");
    }
    KeyValueStore::Install(KeyValueStore::Open(KeyValueStore::StoreFileIn(_dataDir)));
    Analytics::Open(_dataDir / Analytics::FileName);
    // The handler's token is kept because the destructor needs it to take the handler off again.
    _analyticsFlush = AppLifecycle::AddCommitHandler([] { Analytics::Flush(); });
    return true;
}

// Puts the command line's wishes into the saved values. It has to run before LoadWorld, so the
// scene finds them when it starts.
void GameBoot::PrepareStore() {
    KeyValueStore& store = KeyValueStore::Current();
    if (_options.resetProgress) {
        // Comes before the level is written; the other way round, --reset-progress would wipe the
        // level that --level asked for.
        store.DeleteAll();
    }
    if (_options.level) {
        store.SetInt(SaveLoadSystem::LevelKey, *_options.level);
    }
    if (_options.levelFile) {
        // The file is played as level 1, so the saved level has to point there. Parse refuses
        // --level beside --level-file, so this does not override a level the user chose.
        store.SetInt(SaveLoadSystem::LevelKey, 1);
    }
}

std::optional<std::string> GameBoot::MissingDisplay() {
#ifdef __EMSCRIPTEN__
    // A page always has its canvas.
    return std::nullopt;
#endif
    // With neither display SDL falls back to an invisible off-screen window, and the player would stare at a
    // terminal while the game runs unseen. A video driver asked for by name is taken at its word.
    const auto set = [](const char* name) {
        const char* value = std::getenv(name);
        // A variable that is set but empty counts as not set.
        return value != nullptr && value[0] != '\0';
    };
    if (set("SDL_VIDEODRIVER") || set("DISPLAY") || set("WAYLAND_DISPLAY")) {
        return std::nullopt;
    }
    return "neither DISPLAY nor WAYLAND_DISPLAY is set";
}

// Leaves _session empty on failure. The rest of the class reads an empty _session as a headless
// run, so the caller has to stop when this returns false.
bool GameBoot::OpenWindow() {
    if (const std::optional<std::string> missing = MissingDisplay()) {
        std::fprintf(stderr, "%s\n", NoDisplayLine(*missing).c_str());
        return false;
    }
    Window::Options window;
    // Timing runs measure the frame itself, not the wait for the display.
    window.vsync = !_options.frames;
    std::string error;
    _session = WindowSession::Open(window, error);
    if (!_session) {
        std::fprintf(stderr, "%s\n", NoDisplayLine(error).c_str());
        return false;
    }
    return true;
}

// Needs _adSettings in their final form, since they are handed to the ad network here. The world
// is built and attached to the window, but no scene is loaded yet.
bool GameBoot::MakeWorld() {
    const std::filesystem::path assets = GameWorld::FindAssetsFolder();
    if (assets.empty()) {
        std::fprintf(stderr,
                     "roadwright: the game's assets/ folder (with %s) is neither beside the program nor in "
                     "the source tree it was built from\n",
                     GameWorld::MainScenePath);
        return false;
    }
    _world = std::make_unique<GameWorld>(assets);
    // Before anything in the scene asks it for an ad.
    _world->scene().System<LocalAdNetwork>().Configure(_adSettings);
    std::string error;
    // A headless run has no session and skips the attaching.
    if (_session && !_session->Attach(*_world, _dataDir, error)) {
        std::fprintf(stderr, "roadwright: %s\n", error.c_str());
        return false;
    }
    return true;
}

// Leaves _world ready to step. False means the reason has been printed and the run should end with
// 1.
bool GameBoot::LoadWorld() {
    if (!MakeWorld()) {
        return false;
    }
    std::string error;
    const GameWorld::ScreenSize screen = _session ? GameWorld::ScreenSize::Window : GameWorld::ScreenSize::Headless;
    const std::string scene = _options.scene ? GameWorld::ScenePath(*_options.scene) : GameWorld::MainScenePath;
    if (!_world->LoadScene(scene, error, screen)) {
        std::fprintf(stderr, "roadwright: %s\n", error.c_str());
        return false;
    }
    // The level file is applied to a scene that is already loaded. Parse refuses it beside
    // --scene, so that scene is the main one.
    if (_options.levelFile && !_world->UseLevelFile(*_options.levelFile, error)) {
        std::fprintf(stderr, "roadwright: %s\n", error.c_str());
        return false;
    }
    return true;
}

// A value from Start is an exit code and ends the run before its first frame; no value means it is
// ready to go.
int GameBoot::Run() {
    if (const std::optional<int> ended = Start()) {
        return *ended;
    }
    while (Frame()) {
    }
    return Finish();
}

std::optional<int> GameBoot::Start() {
    const bool scripted = _options.scenario || _options.autoplay;
    // Checked before anything is opened or created, so a command with nothing to do leaves no
    // folder behind. It also guarantees that the plain headless mode has a frame count, which
    // RunFrames relies on. This is the one place that answers 2 instead of 1.
    if (_options.headless && !_options.frames && !scripted) {
        std::fprintf(stderr, "roadwright: nothing to run headless; give --frames N, --scenario FILE or --autoplay\n");
        return 2;
    }
    if (!PrepareDataFolder()) {
        return 1;
    }
    // Seeded before the world exists, so numbers drawn while the scene loads belong to the
    // repeatable sequence as well.
    Random::Seed(_options.seed.value_or(Random::DefaultSeed));
    Time::Reset();
    if (_options.offline) {
        Reachability::SetOverride(Reachability::State::NotReachable);
    }
    // Only a player's own game asks the machine's network, from its first frame on; scripted, timed and
    // photographed runs must not depend on it.
    if (!_options.headless && !scripted && !_options.frames && !_options.screenshot) {
        Reachability::SetProbe(&Reachability::SystemProbe);
    }
    if (!_options.headless && !OpenWindow()) {
        return 1;
    }
    // Settings without a scenario; StartScenario works them out again once it has parsed the file.
    _adSettings = AdSettings(_options, nullptr, _session != nullptr);
    if (_options.scenario) {
        return StartScenario();
    }
    PrepareStore();
    if (!LoadWorld()) {
        return 1;
    }
    // Autoplay is asked first because it can also run with a window, where the session test alone
    // would choose the player's mode. What is left is headless with --frames.
    _mode = _options.autoplay ? Mode::Autoplay : _session ? Mode::Window : Mode::Frames;
    // Set after loading, so the first step is not handed the loading time as its duration.
    _lastWindowFrame = std::chrono::steady_clock::now();
    return std::nullopt;
}

// Returns true while it wants to be called again. Whenever it returns false for a known mode,
// _exitCode holds the result unless it was left at its starting value.
bool GameBoot::Frame() {
    switch (_mode) {
        case Mode::Frames:
            _exitCode = RunFrames();
            return false;
        case Mode::Window:
            return WindowFrame();
        case Mode::Scenario:
            return ScenarioFrame();
        case Mode::Autoplay:
            _exitCode = RunAutoplay();
            return false;
    }
    return false;
}

int GameBoot::RunFrames() {
    // The limit is tested before the step, so --frames 0 steps nothing and still logs its line.
    while (!LastHeadlessFrame()) {
        _world->scene().Step(Time::HeadlessDeltaTime);
        ++_framesRun;
    }
    return 0;
}

// Reads _options.frames without a check, so a caller has to know it was given. The call that finds
// the limit reached also logs the total, so a loop should stop on the first true.
bool GameBoot::LastHeadlessFrame() const {
    if (_framesRun < *_options.frames) {
        return false;
    }
    Log::Info("Ran " + std::to_string(_framesRun) + " headless frames.");
    return true;
}

// True once, on the frame where the screenshot is due. That holds for a failed write too: the run
// ends instead of trying again each frame, and _screenshotFailed turns the exit code into 1.
bool GameBoot::ScreenshotTaken() {
    if (!_options.screenshot || _screenshotWritten || _framesRun < ScreenshotFrame(_options.after.value_or(0.0f))) {
        return false;
    }
    _screenshotWritten = true;
    std::string error;
    if (!_session->SaveScreenshot(*_options.screenshot, error)) {
        std::fprintf(stderr, "roadwright: the screenshot cannot be written: %s\n", error.c_str());
        _screenshotFailed = true;
    }
    return true;
}

bool GameBoot::WindowFrame() {
    using Clock = std::chrono::steady_clock;
    // The frame limit is looked at first, so a finished run does not pump events again. If
    // PumpEvents ends a timing run early, the line below still sums up the frames it got.
    if ((_options.frames && _framesRun >= *_options.frames) || !_session->PumpEvents()) {
        if (_options.frames) {
            Log::Info(_windowTimes.Line() + ".");
        }
        return false;
    }
    const Clock::time_point start = Clock::now();
    // The step lasts as long as the real time between the starts of two frames, so presenting and
    // pacing are part of it.
    _world->scene().Step(std::chrono::duration<float>(start - _lastWindowFrame).count());
    _lastWindowFrame = start;
    ++_framesRun;
    if (ScreenshotTaken()) {
        _exitCode = _screenshotFailed ? 1 : 0;
        return false;
    }
    _session->Present();
    if (_options.frames) {
        // Measures the step and the presenting. Events were pumped before the start was noted, so
        // they are not counted.
        _windowTimes.Add(std::chrono::duration<double>(Clock::now() - start).count());
    } else if (!_options.screenshot) {
        _session->Pace();
    }
    return true;
}

// Called after a step that the caller has made; returns whether the run should go on. The autoplay
// loop, the scenario's frame hook and the wait for a late screenshot all end through it. Without a
// window the frame limit alone can stop the run here, and with no limit it goes on.
bool GameBoot::AfterScriptedFrame() {
    ++_framesRun;
    if (!_session) {
        return !_options.frames || !LastHeadlessFrame();
    }
    if (ScreenshotTaken()) {
        return false;
    }
    _session->Present();
    if (_options.frames) {
        // On the last timed frame the first half is false, so events are not pumped once more.
        return TimeScriptedFrame() && _session->PumpEvents();
    }
    if (!_options.screenshot) {
        // Watched by a person: as fast as the game would run, not as fast as the machine can.
        _session->Pace();
    }
    return _session->PumpEvents();
}

// Measures from the end of one scripted frame to the end of the next, so unlike WindowFrame it
// includes pumping events and the script's own work. _lastScriptedFrame has to be set just before
// the first frame, or loading time would count as part of it.
bool GameBoot::TimeScriptedFrame() {
    const auto now = std::chrono::steady_clock::now();
    _scriptedTimes.Add(std::chrono::duration<double>(now - _lastScriptedFrame).count());
    _lastScriptedFrame = now;
    if (_framesRun < *_options.frames) {
        return true;
    }
    Log::Info(_scriptedTimes.Line() + ".");
    return false;
}

// Reads the scenario, then prepares the store, network and world for it. Like Start, it returns an
// exit code to end with, or nothing when the run can begin.
std::optional<int> GameBoot::StartScenario() {
    std::string error;
    _scenario = ScenarioParser::ParseFile(*_options.scenario, error);
    if (!_scenario) {
        std::fprintf(stderr, "roadwright: malformed scenario %s\n", error.c_str());
        return 1;
    }
    _adSettings = AdSettings(_options, &*_scenario, _session != nullptr);
    KeyValueStore& store = KeyValueStore::Current();
    if (_options.trace) {
        // Opened before PrepareStore, so a trace that cannot be written ends the run with the
        // saved progress unchanged.
        _trace = TraceWriter::OpenFile(*_options.trace, store, error);
        if (!_trace) {
            std::fprintf(stderr, "roadwright: %s\n", error.c_str());
            return 1;
        }
    }
    PrepareStore();
    // Written after PrepareStore, so the scenario's values survive --reset-progress and win over
    // --level where both set the same key.
    for (const auto& [key, value] : _scenario->store) {
        store.Set(key, value);
    }
    // Online needs both to agree: --offline holds even when the scenario asks for a network.
    ScenarioRunner::ApplyNetwork(_scenario->online && !_options.offline);
    if (!LoadWorld()) {
        return 1;
    }
    // Pumps once between loading and the first step; being told to stop already here counts as a
    // normal end.
    if (_session && !_session->PumpEvents()) {
        return 0;
    }
    _mode = Mode::Scenario;
    _runner = std::make_unique<ScenarioRunner>(_world->scene(), *_scenario);
    _lastScriptedFrame = std::chrono::steady_clock::now();
    _runner->SetFrameHook([this] {
        // The trace goes first, because AfterScriptedFrame may end the run and the last frame
        // would then be missing from it.
        if (_trace) {
            _trace->AfterFrame();
        }
        return AfterScriptedFrame();
    });
    return std::nullopt;
}

bool GameBoot::ScenarioFrame() {
    // The result is kept once the runner is done, so further calls pass over Advance while a
    // screenshot is still awaited.
    if (!_scenarioResult) {
        if (_runner->Advance()) {
            return true;
        }
        _scenarioResult = _runner->result();
    }
    // A screenshot due after the last step: the game runs on until it is taken.
    if (_scenarioResult->ok && !_scenarioResult->stopped && _options.screenshot && !_screenshotWritten) {
        _world->scene().Step(Time::HeadlessDeltaTime);
        // False comes back when the screenshot has been taken, the frame limit reached or the
        // window closed. Marking the run as stopped makes the next call skip this branch and
        // finish.
        _scenarioResult->stopped = !AfterScriptedFrame();
        return true;
    }
    _exitCode = EndScenario();
    return false;
}

// Writes the end record for passed and failed scenarios alike, while the scene it reads is still
// there. A step that failed gives 1, and so does a screenshot that could not be written.
int GameBoot::EndScenario() {
    if (_trace) {
        _trace->End(_world->scene());
        // Gone before the scene is torn down, so the end record stays the last line.
        _trace.reset();
    }
    if (!_scenarioResult->ok) {
        std::fprintf(stderr, "roadwright: scenario %s: %s\n", _options.scenario->c_str(),
                     _scenarioResult->message.c_str());
        return 1;
    }
    return _screenshotFailed ? 1 : 0;
}

// Gives a line such as "saved: Level 3, Coin 120, Keys 1, owned a b, selected b". When the vehicle
// list cannot be read, nothing follows "owned" and the selection is "none".
std::string GameBoot::SavesLine(const KeyValueStore& store) {
    std::string line = "saved: Level " + std::to_string(store.GetInt("Level", 1)) + ", Coin " +
                       std::to_string(store.GetInt("Coin", 0)) + ", Keys " + std::to_string(store.GetInt("Keys", 0)) +
                       ", owned";
    std::string selected = "none";
    const VehiclesPP::Reading vehicles = VehiclesPP::Read(store.GetString("Vehicles", ""));
    if (vehicles.list) {
        for (const VehiclesAttr& entry : vehicles.list->listVehicle) {
            if (entry.isBought) {
                line += " " + entry.vehicleId;
            }
            // The first selected entry counts, even if it is not marked as bought.
            if (entry.isSelected && selected == "none") {
                selected = entry.vehicleId;
            }
        }
    }
    return line + ", selected " + selected;
}

int GameBoot::GoToBackground() {
    AppLifecycle::Handle(AppLifecycle::Change::WillEnterBackground);
    AppLifecycle::Handle(AppLifecycle::Change::DidEnterBackground);
    std::printf("in the background\n");
    // Output into a pipe is held back until its buffer fills, and the process may be ended during
    // the sleep below, so the line has to be pushed out now.
    std::fflush(stdout);
    // A phone gives a game in the background no more frames; whoever sent it there ends it (or, after a minute, it
    // ends by itself, so a run nobody ends does not linger).
    std::this_thread::sleep_for(std::chrono::seconds(60));
    return 0;
}

int GameBoot::RunAutoplay() {
    std::unique_ptr<AutoplayPolicy> policy;
    // Without --presses the optional is empty and compares unequal to Random, so the skilled
    // policy is used.
    if (_options.presses == LaunchOptions::Presses::Random) {
        policy = std::make_unique<RandomPressPolicy>();
    } else {
        policy = std::make_unique<MechanismPolicy>();
    }
    Autoplayer autoplayer(_world->scene(), std::move(policy));
    if (_options.errands) {
        autoplayer.errands.emplace();
    }
    autoplayer.onLevelResult = [](const Autoplayer::LevelResult& result) {
        std::printf("%s\n", Autoplayer::Line(result).c_str());
        std::fflush(stdout);
    };
    KeyValueStore& store = KeyValueStore::Current();
    // 0 stands for no observer having been added.
    const uint64_t savesToken =
        !_options.printSaves ? 0 : store.AddWriteObserver([&store](std::string_view key, const KeyValueStore::Value&) {
            // These are the keys SavesLine prints; a write to another key would repeat the same
            // line.
            if (key == "Level" || key == "Coin" || key == "Keys" || key == "Vehicles") {
                std::printf("%s\n", SavesLine(store).c_str());
                std::fflush(stdout);
            }
        });
    const int exitCode = PlayAutoplay(autoplayer);
    // Taken off before returning, so writes made while the game is torn down print nothing.
    store.RemoveWriteObserver(savesToken);
    return exitCode;
}

// Steps the scene, then lets the autoplayer act on the new frame, until one of its ends is
// reached: enough levels, the last level done, a stuck level, the background, or a stop from
// AfterScriptedFrame.
int GameBoot::PlayAutoplay(Autoplayer& autoplayer) {
    // Without --levels it plays on until the last level or until a level gets stuck.
    const size_t wanted = _options.levels ? static_cast<size_t>(*_options.levels) : SIZE_MAX;
    const int64_t framesPerLevel = std::llround(static_cast<double>(AutoplaySecondsPerLevel) / Time::HeadlessDeltaTime);
    // At 1/60 s a frame, --background 2 gives 120. Without the option, -1 is never reached by a
    // counter that starts at 0.
    const int64_t backgroundFrame =
        _options.backgroundAfter ? std::llround(*_options.backgroundAfter / Time::HeadlessDeltaTime) : -1;
    // Counts from the previous result, not from the start of the level, so menus and panels in
    // between use up the same allowance.
    int64_t framesThisLevel = 0;
    int64_t frames = 0;
    size_t seen = 0;
    _lastScriptedFrame = std::chrono::steady_clock::now();
    while (autoplayer.results().size() < wanted) {
        // Compared before the step, so a value of 120 lets exactly 120 frames be played first, and
        // 0 leaves before the first.
        if (frames++ == backgroundFrame) {
            return GoToBackground();
        }
        _world->scene().Step(Time::HeadlessDeltaTime);
        autoplayer.Tick();
        if (!AfterScriptedFrame()) {
            // A run that was cut short is not judged by how its levels went; a screenshot that
            // failed is all that makes it end with 1.
            return _screenshotFailed ? 1 : 0;
        }
        if (autoplayer.results().size() != seen) {
            seen = autoplayer.results().size();
            framesThisLevel = 0;
            if (autoplayer.results().back().outcome == Autoplayer::Outcome::AllComplete) {
                // Nothing is left to play, so it leaves the loop even with --levels not yet met
                // and is judged below like a full run.
                break;
            }
        } else if (++framesThisLevel > framesPerLevel) {
            std::printf("%s\n", Autoplayer::StuckLine(autoplayer.CurrentLevel(), AutoplaySecondsPerLevel).c_str());
            return 1;
        }
    }
    // The game time the run simulated, menus and panels between the levels included, for the benchmarks.
    Log::Info("Autoplayer ran " + std::to_string(_framesRun) + " frames.");
    // Random presses fall off the road all the time; only a skilled run that fails has failed.
    const std::vector<Autoplayer::LevelResult>& results = autoplayer.results();
    const bool failed = _options.presses != LaunchOptions::Presses::Random &&
                        std::any_of(results.begin(), results.end(), [](const Autoplayer::LevelResult& result) {
                            return result.outcome == Autoplayer::Outcome::Fail;
                        });
    return failed ? 1 : 0;
}

}  // namespace rw
