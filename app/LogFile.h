#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <string_view>

#include "platform/core/Log.h"

namespace rw {

// The log file in the data folder: every line of the diagnostic log, each stamped with the local time it was
// written ("2026-03-01 14:02:07.513 [warning] ..."), appended across runs but never without bound. When the file
// would pass MaxBytes it becomes "roadwright.log.1" (replacing the one before) and a fresh file starts, so a
// game left running for days keeps its newest lines and at most two files' worth of them.
class LogFile {
public:
    static constexpr const char* FileName = "roadwright.log";
    static constexpr uintmax_t MaxBytes = 512 * 1024;

    // Starts writing the log into `file`; nullptr when it cannot be opened for appending.
    static std::unique_ptr<LogFile> Open(const std::filesystem::path& file);
    // Stops writing; the file stays.
    ~LogFile();
    LogFile(const LogFile&) = delete;
    LogFile& operator=(const LogFile&) = delete;

    // The file the full one is renamed to.
    static std::filesystem::path PreviousFile(const std::filesystem::path& file);

private:
    explicit LogFile(std::filesystem::path file);
    bool OpenForAppending();
    void Write(Log::Level level, std::string_view text);
    void Rotate();

    std::filesystem::path _file;
    std::ofstream _stream;
    uintmax_t _size = 0;
    uint64_t _observerToken = 0;
    // Lines may come from the system's event watch as well as from the game's thread.
    std::mutex _mutex;
};

}  // namespace rw
