#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace rw {

// Asks the game about a level file, the game running headless as its own process on a fresh data folder: can the
// autoplayer complete it, and what happens when nobody presses anything after tap to play.
class LevelTrial {
public:
    // What the level does when the player only taps to play.
    enum class Idle : int32_t { Fails = 0, Completes = 1, Waits = 2, Unknown = 3 };

    struct Answer {
        bool completes = false;
        // The autoplayer's line ("level 1: complete, 17.53 s, 2 coins") or why it did not run.
        std::string autoplayLine;
        Idle idle = Idle::Unknown;
        // Seconds of game time the idle run was given.
        int32_t idleSeconds = 0;
    };

    // The game program beside the running one (the build puts both in one folder).
    static std::filesystem::path GameBeside();

    // `work` is a folder the runs may fill (data folders, the idle scenario and its trace).
    static Answer Ask(const std::filesystem::path& game, const std::filesystem::path& levelFile,
                      const std::filesystem::path& work, int32_t idleSeconds = 60);
    // Two lines for the designer: "The autoplayer completes it: ..." and "Doing nothing: it fails."
    static std::string Describe(const Answer& answer);
    // The game in its window on the level, detached from the editor; false when it could not start.
    static bool Launch(const std::filesystem::path& game, const std::filesystem::path& levelFile,
                       const std::filesystem::path& work);
};

}  // namespace rw
