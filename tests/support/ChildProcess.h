#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace rw::test {

// A program run by a test as a separate process: its standard output read line by line through a pipe (a last line
// cut short by a kill is never handed on), its standard error written to a file, so a sanitizer's report can be
// looked for afterwards, or shared with the test. Killed (SIGKILL) and reaped when destroyed, if it still runs.
class ChildProcess {
public:
    using Clock = std::chrono::steady_clock;
    using LineHandler = std::function<void(std::string_view line)>;

    // arguments[0] is the program; an empty `errorFile` leaves standard error shared with the test. Nothing when it
    // cannot be started.
    static std::unique_ptr<ChildProcess> Start(const std::vector<std::string>& arguments,
                                               const std::filesystem::path& errorFile = {});
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    pid_t pid() const { return _pid; }
    // Reads output until `deadline` or its end, handing each whole line to `handler`; false once it has ended.
    bool ReadUntil(Clock::time_point deadline, const LineHandler& handler);
    // Reads until `handler` returns true for a line or `deadline` passes; true when it did.
    bool ReadUntilLine(Clock::time_point deadline, const std::function<bool(std::string_view line)>& handler);
    void Kill();
    // Reads the rest of the output and waits for the end; the wait status.
    int Wait(const LineHandler& handler);
    bool running() const { return !_reaped; }

private:
    ChildProcess(pid_t pid, int output) : _pid(pid), _output(output) {}
    // One read of what is there within `timeoutMilliseconds`; false at the end of output.
    bool ReadSome(int timeoutMilliseconds, const std::function<bool(std::string_view)>& handler, bool& stop);
    // Hands the whole lines read so far to `handler` until it asks to stop; false when there were none.
    bool HandleLines(const std::function<bool(std::string_view)>& handler, bool& stop);

    pid_t _pid = -1;
    int _output = -1;
    bool _ended = false;
    bool _reaped = false;
    int _status = 0;
    std::string _partial;
};

}  // namespace rw::test
