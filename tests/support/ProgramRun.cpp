/*
 * Runs a shell command to its end and gathers what it printed and how it ended; the game is
 * started the same way, from the build folder.
 */
#include "tests/support/ProgramRun.h"

#include <cstdio>

#include <sys/wait.h>

namespace rw::test {

ProgramRun RunProgram(const std::string& command) {
    ProgramRun run;
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (pipe == nullptr) {
        return run;
    }
    char buffer[512];
    while (fgets(buffer, sizeof buffer, pipe) != nullptr) {
        run.output += buffer;
    }
    // pclose waits for the shell to end, so the pipe is drained first: a child blocked on a full
    // pipe would not exit.
    const int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

ProgramRun RunGame(const std::string& arguments) {
    return RunProgram(std::string(ROADWRIGHT_BINARY_DIR) + "/roadwright " + arguments);
}

}  // namespace rw::test
