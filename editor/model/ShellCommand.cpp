/*
 * Runs a command line through the shell and gathers its output and exit code, blocking until the
 * command has ended.
 */
#include "editor/model/ShellCommand.h"

#include <sys/wait.h>

#include <array>
#include <cstdio>

namespace rw {

std::string ShellCommand::Quoted(const std::filesystem::path& path) {
    std::string quoted = "'";
    for (char c : path.string()) {
        // Nothing can be escaped inside single quotes, so a quote closes them, adds \' and reopens
        // them: it's becomes 'it'\''s'.
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return quoted + "'";
}

ShellCommand::Run ShellCommand::Execute(const std::string& command) {
    Run run;
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (pipe == nullptr) {
        return run;
    }
    std::array<char, 4096> buffer{};
    size_t read = 0;
    while ((read = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) {
        run.output.append(buffer.data(), read);
    }
    const int status = pclose(pipe);
    // A shell ended by a signal yields -1, the same as a failed popen.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

}  // namespace rw
