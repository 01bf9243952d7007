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
};

class CommandLine {
public:
    // Returns the options, or nothing with a one-line message in `error` naming the option at fault.
    static std::optional<LaunchOptions> Parse(const std::vector<std::string>& arguments, std::string& error);
    static std::string HelpText();
};

}  // namespace rw
