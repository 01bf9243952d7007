/*
 * Starts a program with posix_spawn and reads its output through a pipe. The public read calls
 * loop over ReadSome, which polls, reads a block into _partial and lets HandleLines cut whole
 * lines out of it. Lines left over when a handler stops stay in _partial for the next call. _ended
 * marks the end of the output and _reaped the collected exit, two separate events.
 */
#include "tests/support/ChildProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>

extern char** environ;

namespace rw::test {

std::unique_ptr<ChildProcess> ChildProcess::Start(const std::vector<std::string>& arguments,
                                                  const std::filesystem::path& errorFile) {
    std::array<int, 2> ends{};
    // O_CLOEXEC closes both original ends in the child; the copy that dup2 puts on standard output
    // does not carry the flag and stays open.
    if (pipe2(ends.data(), O_CLOEXEC) != 0) {
        return nullptr;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO);
    if (!errorFile.empty()) {
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errorFile.c_str(), O_WRONLY | O_CREAT | O_APPEND,
                                         0644);
    }
    std::vector<char*> argv;
    for (const std::string& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    pid_t pid = -1;
    // No search of PATH takes place, so arguments[0] must be a path to the program.
    const int error = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // While the test held this end open too, the read end would never report the end of the
    // output.
    close(ends[1]);
    if (error != 0) {
        close(ends[0]);
        return nullptr;
    }
    return std::unique_ptr<ChildProcess>(new ChildProcess(pid, ends[0]));
}

ChildProcess::~ChildProcess() {
    if (!_reaped) {
        kill(_pid, SIGKILL);
        waitpid(_pid, &_status, 0);
    }
    close(_output);
}

// With "a\nb\nc" buffered, the handler gets "a" and "b" and "c" stays. If it stops at "a", "b\nc"
// stays. The erase waits until after the loop because the views point into _partial, so a handler
// must copy what it keeps.
bool ChildProcess::HandleLines(const std::function<bool(std::string_view)>& handler, bool& stop) {
    size_t start = 0;
    bool handled = false;
    for (size_t end = _partial.find('\n'); end != std::string::npos && !stop; end = _partial.find('\n', start)) {
        stop = handler(std::string_view(_partial).substr(start, end - start));
        start = end + 1;
        handled = true;
    }
    _partial.erase(0, start);
    return handled;
}

bool ChildProcess::ReadSome(int timeoutMilliseconds, const std::function<bool(std::string_view)>& handler, bool& stop) {
    // Whole lines a handler stopped in front of come first: one read can bring several lines, and once the child
    // has gone no further read would hand them out.
    if (HandleLines(handler, stop)) {
        return true;
    }
    if (_ended) {
        return false;
    }
    pollfd poller{_output, POLLIN, 0};
    const int ready = poll(&poller, 1, timeoutMilliseconds);
    if (ready <= 0) {
        // A timeout or an interrupting signal is not the end: true sends the caller back to look
        // at its deadline.
        return ready == 0 || errno == EINTR;
    }
    std::array<char, 65536> buffer{};
    const ssize_t size = read(_output, buffer.data(), buffer.size());
    if (size <= 0) {
        _ended = size == 0 || errno != EINTR;
        return !_ended;
    }
    _partial.append(buffer.data(), static_cast<size_t>(size));
    HandleLines(handler, stop);
    return true;
}

bool ChildProcess::ReadUntil(Clock::time_point deadline, const LineHandler& handler) {
    const auto each = [&handler](std::string_view line) {
        handler(line);
        return false;
    };
    bool stop = false;
    for (Clock::time_point now = Clock::now(); now < deadline; now = Clock::now()) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now).count();
        // The cast rounds down, so 0.4 ms left would become 0 and poll would spin; adding one
        // makes it wait.
        if (!ReadSome(static_cast<int>(left) + 1, each, stop)) {
            return false;
        }
    }
    return true;
}

bool ChildProcess::ReadUntilLine(Clock::time_point deadline,
                                 const std::function<bool(std::string_view line)>& handler) {
    bool found = false;
    for (Clock::time_point now = Clock::now(); now < deadline && !found; now = Clock::now()) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now).count();
        if (!ReadSome(static_cast<int>(left) + 1, handler, found)) {
            break;
        }
    }
    return found;
}

void ChildProcess::Kill() {
    // Once reaped, the pid may belong to another process. Killing does not reap, so running()
    // stays true until Wait.
    if (!_reaped) {
        kill(_pid, SIGKILL);
    }
}

int ChildProcess::Wait(const LineHandler& handler) {
    const auto each = [&handler](std::string_view line) {
        handler(line);
        return false;
    };
    bool stop = false;
    // Output is drained before waitpid, since a child blocked on a full pipe would never exit. A
    // second Wait returns the stored status.
    while (ReadSome(-1, each, stop)) {
    }
    if (!_reaped) {
        waitpid(_pid, &_status, 0);
        _reaped = true;
    }
    return _status;
}

}  // namespace rw::test
