#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace rw::reliability {

// Plays the game headless with the autoplayer and kills it with SIGKILL at random moments, round after round on
// one data folder, checking after each kill what a restart would find: the store opens and passes its integrity
// check, the level, coins and keys are what the game last said it saved (or that plus the one save it was making
// when it died), never one of them moved without the others, and the vehicle list reads with one selected vehicle
// the player owns, losing none.
//
// With `background`, each round runs until the game has gone to the background (as a phone sends it there) and is
// killed right after: then nothing it said it saved may be missing, and the analytics file must end in a whole line.
struct KillRun {
    std::filesystem::path game;
    std::filesystem::path dataDir;
    int rounds = 200;
    bool background = false;
    uint64_t seed = 1;
    // Kills land uniformly between the start (odd rounds) or the first save (even rounds) and this long after it:
    // from the loading of the store to the middle of a level's payout.
    std::chrono::milliseconds longestRound{1500};
    // Given to every start of the game besides the harness's own: by default the autoplayer also shops, takes the
    // spinner's prize either way and watches rewarded videos, so every kind of save is made and caught.
    std::vector<std::string> arguments{"--errands"};

    struct Report {
        int rounds = 0;
        // Rounds after which every check passed.
        int survived = 0;
        // Saves the game said it made, over all rounds.
        int64_t acknowledgedSaves = 0;
        int64_t levelsCompleted = 0;
        // Saves of each kind the game announced, as told apart by what changed.
        int64_t rewards = 0;
        int64_t bonuses = 0;
        int64_t purchases = 0;
        int64_t prizes = 0;
        // Rounds that caught the game between a save and its announcement: the save was there anyway.
        int unannouncedSavesFound = 0;
        // What went wrong, one line each, naming the round.
        std::vector<std::string> problems;
        std::string lastProgress;
    };

    Report Run() const;
};

}  // namespace rw::reliability
