#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace rw {

// What the player or a script asked for on the command line.
struct LaunchOptions {
    bool help = false;
    bool headless = false;
    std::optional<std::string> dataDir;
    std::optional<uint64_t> seed;
    std::optional<int64_t> frames;
    // Runs a scenario file (headless), writing its trace to `trace` when given.
    std::optional<std::string> scenario;
    std::optional<std::string> trace;
    // Starts at this level: written as the saved level before the game starts.
    std::optional<int32_t> level;
    // Clears every setting before the game starts.
    bool resetProgress = false;
    // Has no effect yet: the game has no network features to take it.
    bool offline = false;
    bool autoplay = false;
    // With autoplay: stop after this many level results.
    std::optional<int32_t> levels;
};

class CommandLine {
public:
    // Returns the options, or nothing with a one-line message in `error` naming the option at fault.
    static std::optional<LaunchOptions> Parse(const std::vector<std::string>& arguments, std::string& error);
    static std::string HelpText();
};

}  // namespace rw
