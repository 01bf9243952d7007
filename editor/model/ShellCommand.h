#pragma once

#include <filesystem>
#include <string>

namespace rw {

// A program the editor starts and waits for (the game for a trial run, the level assembler): its exit code and
// everything it printed, stderr included.
class ShellCommand {
public:
    struct Run {
        int exitCode = -1;
        std::string output;
    };

    // `path` as one word of a shell command line.
    static std::string Quoted(const std::filesystem::path& path);
    static Run Execute(const std::string& command);
};

}  // namespace rw
