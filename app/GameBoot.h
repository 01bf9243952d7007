#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/CommandLine.h"
#include "app/FrameTimes.h"
#include "app/GameWorld.h"
#include "app/LogFile.h"
#include "app/Scenario.h"
#include "app/ScenarioRunner.h"
#include "app/TraceWriter.h"
#include "app/WindowSession.h"
#include "platform/ads/LocalAdNetwork.h"
#include "platform/store/DataFolderLock.h"

namespace rw {

class Autoplayer;
class KeyValueStore;

// Starts the game: the data folder, the log file, the settings store (with what the command line or a scenario
// writes into it before the game starts), the random seed, the window (unless headless) and the main scene, or the
// scene --scene names; then runs what it was asked for: play in the window, a number of frames, a scenario, the
// autoplayer, a screenshot.
//
// In the window the player's frames take the real time that passed (the engine caps a long one); scenario and
// autoplayer frames stay exactly 1/60 s, so a windowed scenario runs as its headless twin does, frame for frame.
class GameBoot {
public:
    explicit GameBoot(LaunchOptions options);
    ~GameBoot();

    // The process exit code: 0 when the run did all it was asked, 1 when it could not (a broken scenario, a failed
    // step, a level the autoplayer did not finish, no display), 2 for a command line that asks for nothing
    // runnable.
    int Run();

    // Run in three parts, for a host that owns the frame loop (the browser's animation frame). Start prepares the
    // run and loads the world; it gives the exit code at once when the run ends before its first frame.
    std::optional<int> Start();
    // One frame of the run; false once the run is over. (Headless frames and the autoplayer run whole in one call.)
    bool Frame();
    // After the last frame: the exit code.
    int Finish() const { return _exitCode; }
    // The loaded world's scene, for a host that looks into it between frames; nullptr before the world is loaded.
    Scene* scene() { return _world ? &_world->scene() : nullptr; }

    // Seconds of game time the autoplayer gives one level before it counts as stuck.
    static constexpr int64_t AutoplaySecondsPerLevel = 300;

    // The frame whose picture `--screenshot` keeps: the one rendered after `seconds` of frames of 1/60 s, and at
    // least the first.
    static int64_t ScreenshotFrame(float seconds);
    // The line printed when the window cannot open, from Window::Open's error.
    static std::string NoDisplayLine(const std::string& windowError);
    // How the local ad network answers in this run: the scenario's "ads" (when there is one), then --ads over its
    // fill. Shown ads close by themselves unless a player sits at the window.
    static LocalAdNetwork::Settings AdSettings(const LaunchOptions& options, const Scenario* scenario, bool windowed);
    // Why there is no display to open a window on (Linux: no X11 or Wayland display named); nothing when there may
    // be one.
    static std::optional<std::string> MissingDisplay();

private:
    bool PrepareDataFolder();
    void PrepareStore();
    bool OpenWindow();
    bool MakeWorld();
    bool LoadWorld();
    enum class Mode { Frames, Window, Scenario, Autoplay };

    int RunFrames();
    // One frame of the player's game in the window; false once it is over.
    bool WindowFrame();
    std::optional<int> StartScenario();
    // One frame of a scenario; false once it is over.
    bool ScenarioFrame();
    int EndScenario();
    int RunAutoplay();
    int PlayAutoplay(Autoplayer& autoplayer);
    // Sends the game to the background as the system would, says so and waits to be ended.
    int GoToBackground();
    // "saved: Level 4, Coin 156, Keys 1, owned 13 14, selected 13": what --print-saves prints.
    static std::string SavesLine(const KeyValueStore& store);
    // After every frame a scenario or the autoplayer steps, in the window or headless; false ends the run (the
    // window closed, the screenshot taken, the frames of --frames run).
    bool AfterScriptedFrame();
    // With --frames, headless: true once the last frame has run, after saying so in the log.
    bool LastHeadlessFrame() const;
    // Writes the screenshot once its frame has been rendered; true when the run should end there.
    bool ScreenshotTaken();
    // With --frames, times a scripted frame in the window; false once the last one has run, after the summary.
    bool TimeScriptedFrame();

    LaunchOptions _options;
    Mode _mode = Mode::Frames;
    int _exitCode = 0;
    LocalAdNetwork::Settings _adSettings;
    std::filesystem::path _dataDir;
    uint64_t _analyticsFlush = 0;
    // Held from the moment the data folder is known to the end of the run: one game per folder.
    std::unique_ptr<DataFolderLock> _folderLock;
    std::unique_ptr<LogFile> _logFile;
    // Declared before the world, so it goes after it: the renderer's GL objects need the window's context.
    std::unique_ptr<WindowSession> _session;
    std::unique_ptr<GameWorld> _world;
    int64_t _framesRun = 0;
    bool _screenshotWritten = false;
    bool _screenshotFailed = false;
    // Scripted frames are timed from the end of one to the end of the next (the first from the run's start), so a
    // frame's time is all it took.
    FrameTimes _scriptedTimes;
    std::chrono::steady_clock::time_point _lastScriptedFrame;
    // The player's frames in the window: their real time, and how long each took with --frames.
    FrameTimes _windowTimes;
    std::chrono::steady_clock::time_point _lastWindowFrame;
    // A scenario run: its steps, its trace and, once the steps are over, how they ended.
    std::optional<Scenario> _scenario;
    std::unique_ptr<TraceWriter> _trace;
    std::unique_ptr<ScenarioRunner> _runner;
    std::optional<ScenarioRunner::Result> _scenarioResult;
};

}  // namespace rw
