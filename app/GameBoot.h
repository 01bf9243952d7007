#pragma once

#include <filesystem>
#include <memory>

#include "app/CommandLine.h"
#include "app/GameWorld.h"

namespace rw {

// Starts the game: the data folder, the log file, the settings store (with what the command line or a scenario
// writes into it before the game starts), the random seed and the main scene; then runs what it was asked for:
// a number of frames, a scenario, or the autoplayer.
class GameBoot {
public:
    explicit GameBoot(LaunchOptions options);
    ~GameBoot();

    // The process exit code: 0 when the run did all it was asked, 1 when it could not (a broken scenario, a failed
    // step, a level the autoplayer did not finish), 2 for a command line that asks for nothing runnable.
    int Run();

    // Frames of game time the autoplayer gives one level before it counts as stuck.
    static constexpr int64_t AutoplayFramesPerLevel = 300 * 60;

private:
    bool PrepareDataFolder();
    void PrepareStore();
    bool LoadWorld();
    int RunFrames();
    int RunScenario();
    int RunAutoplay();

    LaunchOptions _options;
    std::filesystem::path _dataDir;
    std::unique_ptr<GameWorld> _world;
};

}  // namespace rw
