/*
 * Starts a program with posix_spawn, gathers what it prints through a pipe and reaps it. The
 * reading methods and Wait all go through ReadSome, which appends to _output, so output is
 * collected only while a caller is inside one of them. Once _reaped is set the process id may
 * belong to another process, so nothing signals or waits for it again.
 */
#include "tests/platform/store/ChildProcess.h"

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

std::unique_ptr<ChildProcess> ChildProcess::Start(const std::vector<std::string>& arguments) {
    std::array<int, 2> pipeEnds{};
    // Close-on-exec, so no other program the tests start inherits this pipe and holds its end of output open.
    if (pipe2(pipeEnds.data(), O_CLOEXEC) != 0) {
        return nullptr;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The duplicate made by dup2 is not close-on-exec, so the program keeps it as standard output
    // while both original ends close.
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);

    std::vector<char*> argv;
    for (const std::string& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);

    pid_t pid = -1;
    const int error = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // While this process held a write end, read would never report the end of output and Wait
    // would not return.
    close(pipeEnds[1]);
    if (error != 0) {
        close(pipeEnds[0]);
        return nullptr;
    }
    return std::unique_ptr<ChildProcess>(new ChildProcess(pid, pipeEnds[0]));
}

ChildProcess::~ChildProcess() {
    if (!_reaped) {
        kill(_pid, SIGKILL);
        waitpid(_pid, &_status, 0);
    }
    close(_outputPipe);
}

bool ChildProcess::ReadSome(int timeoutMilliseconds) {
    pollfd poller{_outputPipe, POLLIN, 0};
    const int ready = poll(&poller, 1, timeoutMilliseconds);
    if (ready < 0) {
        // A signal that interrupts the wait is not the end of output, so the caller may try again.
        return errno == EINTR;
    }
    if (ready == 0) {
        return true;
    }
    std::array<char, 65536> buffer{};
    const ssize_t size = read(_outputPipe, buffer.data(), buffer.size());
    if (size > 0) {
        _output.append(buffer.data(), static_cast<size_t>(size));
        return true;
    }
    return size < 0 && errno == EINTR;
}

void ChildProcess::ReadUntil(Clock::time_point deadline) {
    for (Clock::time_point now = Clock::now(); now < deadline; now = Clock::now()) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now).count();
        // poll counts whole milliseconds; a sub-millisecond remainder still waits one rather than spinning.
        if (!ReadSome(static_cast<int>(left) + 1)) {
            return;
        }
    }
}

bool ChildProcess::WaitForLine(std::string_view line, std::chrono::milliseconds timeout) {
    // The newlines on both sides make "ready" match neither "not ready" nor an unfinished "ready";
    // the one put before _output lets its first line match.
    const std::string wanted = "\n" + std::string(line) + "\n";
    const Clock::time_point deadline = Clock::now() + timeout;
    while (Clock::now() < deadline) {
        if (("\n" + _output).find(wanted) != std::string::npos) {
            return true;
        }
        if (!ReadSome(10)) {
            break;
        }
    }
    // The last read may have brought the line just as the deadline passed.
    return ("\n" + _output).find(wanted) != std::string::npos;
}

void ChildProcess::Kill() {
    if (!_reaped) {
        kill(_pid, SIGKILL);
    }
    Wait();
}

int ChildProcess::Wait() {
    // Draining comes before waitpid, since a program blocked on a full pipe would never exit.
    while (ReadSome(-1)) {
    }
    if (!_reaped) {
        waitpid(_pid, &_status, 0);
        _reaped = true;
    }
    return _status;
}

}  // namespace rw::test
