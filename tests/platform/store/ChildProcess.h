#pragma once

#include <sys/types.h>

#include <chrono>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace rw::test {

// A program started by a test with its standard output captured through a pipe; standard error is shared with the
// test. Killed (SIGKILL) and reaped when destroyed, if it is still running.
class ChildProcess {
public:
    using Clock = std::chrono::steady_clock;

    // arguments[0] is the program's path. Returns nullptr when it cannot be started.
    static std::unique_ptr<ChildProcess> Start(const std::vector<std::string>& arguments);

    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // Reads output until the deadline or the end of output, so the pipe never fills and stalls the program.
    void ReadUntil(Clock::time_point deadline);
    // Reads until the output holds `line` as a whole line; false on timeout or the end of output.
    bool WaitForLine(std::string_view line, std::chrono::milliseconds timeout);
    // Sends SIGKILL, then collects the rest of the output and the exit status.
    void Kill();
    // Collects the rest of the output and waits for the program to end; returns its wait status.
    int Wait();

    // Everything read so far, a possibly unfinished last line included.
    const std::string& Output() const { return _output; }

private:
    ChildProcess(pid_t pid, int output) : _pid(pid), _outputPipe(output) {}
    // Returns false at the end of output.
    bool ReadSome(int timeoutMilliseconds);

    pid_t _pid = -1;
    int _outputPipe = -1;
    bool _reaped = false;
    int _status = 0;
    std::string _output;
};

}  // namespace rw::test
