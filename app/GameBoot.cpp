#include "app/GameBoot.h"

#include <cstdint>
#include <cstdio>
#include <system_error>

#include "app/Autoplayer.h"
#include "app/MechanismPolicy.h"
#include "app/ScenarioParser.h"
#include "app/ScenarioRunner.h"
#include "app/TraceWriter.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/store/KeyValueStore.h"

namespace rw {

namespace {

// The key the game keeps its current level under.
constexpr const char* SavedLevelKey = "Level";

}  // namespace

GameBoot::GameBoot(LaunchOptions options) : _options(std::move(options)) {}

GameBoot::~GameBoot() {
    _world.reset();
    KeyValueStore::Current().Flush();
    Log::SetFile({});
}

bool GameBoot::PrepareDataFolder() {
    _dataDir = _options.dataDir ? std::filesystem::path(*_options.dataDir) : KeyValueStore::DefaultDataDirectory();
    std::error_code error;
    std::filesystem::create_directories(_dataDir, error);
    if (error) {
        std::fprintf(stderr, "roadwright: cannot use the data folder '%s': %s\n", _dataDir.string().c_str(),
                     error.message().c_str());
        return false;
    }
    if (!Log::SetFile(_dataDir / "roadwright.log")) {
        Log::Warning("The log file in '" + _dataDir.string() + "' cannot be written; logging to the terminal only.");
    }
    KeyValueStore::Install(KeyValueStore::Open(KeyValueStore::StoreFileIn(_dataDir)));
    return true;
}

void GameBoot::PrepareStore() {
    KeyValueStore& store = KeyValueStore::Current();
    if (_options.resetProgress) {
        store.DeleteAll();
    }
    if (_options.level) {
        store.SetInt(SavedLevelKey, *_options.level);
    }
}

bool GameBoot::LoadWorld() {
    const std::filesystem::path assets = GameWorld::FindAssetsFolder();
    if (assets.empty()) {
        std::fprintf(stderr,
                     "roadwright: the game's assets/ folder (with %s) is neither beside the program nor in "
                     "the source tree it was built from\n",
                     GameWorld::MainScenePath);
        return false;
    }
    _world = std::make_unique<GameWorld>(assets);
    std::string error;
    if (!_world->LoadMainScene(error)) {
        std::fprintf(stderr, "roadwright: %s\n", error.c_str());
        return false;
    }
    return true;
}

int GameBoot::Run() {
    const bool scripted = _options.scenario || _options.autoplay;
    if (!_options.headless && !scripted) {
        std::fprintf(stderr,
                     "roadwright: this build has no game window yet; run it headless: roadwright --headless "
                     "--frames N\n");
        return 1;
    }
    if (!_options.frames && !scripted) {
        std::fprintf(stderr, "roadwright: nothing to run headless; give --frames N, --scenario FILE or --autoplay\n");
        return 2;
    }
    if (!PrepareDataFolder()) {
        return 1;
    }
    Random::Seed(_options.seed.value_or(Random::DefaultSeed));
    Time::Reset();
    if (_options.scenario) {
        return RunScenario();
    }
    PrepareStore();
    if (!LoadWorld()) {
        return 1;
    }
    return _options.autoplay ? RunAutoplay() : RunFrames();
}

int GameBoot::RunFrames() {
    // Headless frames are exactly 1/60 s, so the same inputs give the same run.
    for (int64_t frame = 0; frame < *_options.frames; ++frame) {
        _world->scene().Step(1.0f / 60.0f);
    }
    Log::Info("Ran " + std::to_string(*_options.frames) + " headless frames.");
    return 0;
}

int GameBoot::RunScenario() {
    std::string error;
    const std::optional<Scenario> scenario = ScenarioParser::ParseFile(*_options.scenario, error);
    if (!scenario) {
        std::fprintf(stderr, "roadwright: malformed scenario %s\n", error.c_str());
        return 1;
    }
    KeyValueStore& store = KeyValueStore::Current();
    std::unique_ptr<TraceWriter> trace;
    if (_options.trace) {
        trace = TraceWriter::OpenFile(*_options.trace, store, error);
        if (!trace) {
            std::fprintf(stderr, "roadwright: %s\n", error.c_str());
            return 1;
        }
    }
    PrepareStore();
    for (const auto& [key, value] : scenario->store) {
        store.Set(key, value);
    }
    if (!LoadWorld()) {
        return 1;
    }
    ScenarioRunner runner(_world->scene(), *scenario);
    const ScenarioRunner::Result result = runner.Run();
    if (trace) {
        trace->End(_world->scene());
        // Gone before the scene is torn down, so the end record stays the last line.
        trace.reset();
    }
    if (!result.ok) {
        std::fprintf(stderr, "roadwright: scenario %s: %s\n", _options.scenario->c_str(), result.message.c_str());
        return 1;
    }
    return 0;
}

int GameBoot::RunAutoplay() {
    Autoplayer autoplayer(_world->scene(), std::make_unique<MechanismPolicy>());
    autoplayer.onLevelResult = [](const Autoplayer::LevelResult& result) {
        std::printf("%s\n", Autoplayer::Line(result).c_str());
        std::fflush(stdout);
    };
    // Without --levels it plays on until the last level or until a level gets stuck.
    const size_t wanted = _options.levels ? static_cast<size_t>(*_options.levels) : SIZE_MAX;
    int64_t framesThisLevel = 0;
    size_t seen = 0;
    while (autoplayer.results().size() < wanted) {
        _world->scene().Step(ScenarioRunner::FrameSeconds);
        autoplayer.Tick();
        if (autoplayer.results().size() != seen) {
            seen = autoplayer.results().size();
            framesThisLevel = 0;
            if (autoplayer.results().back().result == "all complete") {
                break;
            }
        } else if (++framesThisLevel > AutoplayFramesPerLevel) {
            std::printf("level ?: stuck, no result after %lld s\n",
                        static_cast<long long>(AutoplayFramesPerLevel / 60));
            return 1;
        }
    }
    for (const Autoplayer::LevelResult& result : autoplayer.results()) {
        if (result.result == "fail") {
            return 1;
        }
    }
    return 0;
}

}  // namespace rw
