#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/GameWorld.h"

namespace rw::bench {

// The game's main scene loaded headless as the program loads it, on a fresh in-memory settings store saved at a
// level, for measuring in-process what the whole program does in a run.
class BenchGame {
public:
    // Nothing, with why in `error`, when the main scene of `assets` cannot be loaded.
    static std::unique_ptr<BenchGame> Open(const std::filesystem::path& assets, int32_t level, std::string& error);

    Scene& scene() { return _world.scene(); }

    // Every level of the catalogue (from 1; 0 is the test level) and the pieces its template holds.
    std::map<int32_t, size_t> PiecesByLevel();

    // Lets the autoplayer play from the menu on, timing each frame's whole step (game logic and physics, nothing
    // of the autoplayer's own) while a level is being played, by level. Stops after `results` level results or
    // once `maxFrames` frames of play are timed.
    std::map<int32_t, std::vector<double>> Play(size_t results, int64_t maxFrames);

    // Seconds of each of `repeats` loads of the saved level as a restart loads it, the old copy going at the end of
    // a frame in between.
    std::vector<double> TimeLoads(int32_t repeats);

private:
    explicit BenchGame(const std::filesystem::path& assets);

    GameWorld _world;
};

}  // namespace rw::bench
