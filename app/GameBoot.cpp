#include "app/GameBoot.h"

#include <cstdio>
#include <system_error>

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/store/KeyValueStore.h"

namespace rw {

GameBoot::GameBoot(LaunchOptions options) : _options(std::move(options)) {}

GameBoot::~GameBoot() {
    _scene.reset();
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

int GameBoot::Run() {
    if (!_options.headless) {
        std::fprintf(stderr,
                     "roadwright: this build has no game window yet; run it headless: roadwright --headless "
                     "--frames N\n");
        return 1;
    }
    if (!_options.frames) {
        std::fprintf(stderr, "roadwright: nothing to run headless; give --frames N\n");
        return 2;
    }
    if (!PrepareDataFolder()) {
        return 1;
    }
    Random::Seed(_options.seed.value_or(Random::DefaultSeed));
    Time::Reset();
    return RunHeadless();
}

int GameBoot::RunHeadless() {
    _scene = std::make_unique<Scene>();
    // Headless frames are exactly 1/60 s, so the same inputs give the same run.
    for (int64_t frame = 0; frame < *_options.frames; ++frame) {
        _scene->Step(1.0f / 60.0f);
    }
    Log::Info("Ran " + std::to_string(*_options.frames) + " headless frames.");
    return 0;
}

}  // namespace rw
