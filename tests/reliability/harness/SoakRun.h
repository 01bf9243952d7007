#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace rw::reliability {

// One process of the game playing level after level headless, the autoplayer pressing at random and running its
// errands between levels (the shop, the spinner, rewarded videos), watched from
// outside: its resident memory and open files sampled as it goes, its standard error searched for a sanitizer's
// report at the end.
struct SoakRun {
    std::filesystem::path game;
    std::filesystem::path dataDir;
    int64_t levels = 10000;
    uint64_t seed = 1;

    struct Sample {
        int64_t levels = 0;
        double seconds = 0.0;
        long residentKilobytes = 0;
        int openFiles = 0;
    };

    struct Report {
        int64_t levels = 0;
        int64_t completed = 0;
        int64_t failed = 0;
        double seconds = 0.0;
        // The first sample, the one after the first fifth of the levels (memory is judged from there on), the
        // highest after it and the last.
        Sample first;
        Sample warm;
        Sample last;
        long highestAfterWarmKilobytes = 0;
        int highestOpenFiles = 0;
        // The log file and the one it turned over into, together.
        uintmax_t logBytes = 0;
        // The first line of a sanitizer's report, a crash, or a run that did not end as asked.
        std::vector<std::string> problems;

        // Growth of resident memory from the warm sample to the last, in kilobytes.
        long Growth() const { return last.residentKilobytes - warm.residentKilobytes; }
    };

    Report Run() const;
};

}  // namespace rw::reliability
