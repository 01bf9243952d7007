#pragma once

#include <filesystem>
#include <memory>

#include "app/CommandLine.h"
#include "platform/core/Scene.h"

namespace rw {

// Starts the game: the data folder, the log file, the settings store, the random seed and the scene, then runs
// the frames it was asked for.
class GameBoot {
public:
    explicit GameBoot(LaunchOptions options);
    ~GameBoot();

    // The process exit code.
    int Run();

private:
    bool PrepareDataFolder();
    int RunHeadless();

    LaunchOptions _options;
    std::filesystem::path _dataDir;
    std::unique_ptr<Scene> _scene;
};

}  // namespace rw
