#pragma once

#include <string>

namespace rw::test {

// What a program run as a separate process printed (standard output and error together) and its exit code.
struct ProgramRun {
    int exitCode = -1;
    std::string output;
};

// Runs `command` through the shell; exit code -1 when it could not start or did not exit normally.
ProgramRun RunProgram(const std::string& command);

// The game built beside the tests, with `arguments`.
ProgramRun RunGame(const std::string& arguments);

}  // namespace rw::test
