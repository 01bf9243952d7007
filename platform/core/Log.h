#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace rw {

// The diagnostic log: three levels, written to standard error and, once a data folder is known, to a log file in
// it. Tests and traces watch it through observers. Game code calls Log::Info/Warning/Error with the exact texts
// the player-facing tools and traces expect.
class Log {
public:
    enum class Level : int32_t { Info = 0, Warning = 1, Error = 2 };
    using Observer = std::function<void(Level, std::string_view)>;

    static void Info(std::string_view text) { Write(Level::Info, text); }
    static void Warning(std::string_view text) { Write(Level::Warning, text); }
    static void Error(std::string_view text) { Write(Level::Error, text); }
    static void Write(Level level, std::string_view text);

    // Opens (appending) the log file; an empty path closes it. Returns false when the file cannot be opened.
    static bool SetFile(const std::filesystem::path& path);
    // Standard error is on by default; tests and benchmarks that flood the log turn it off.
    static void SetStandardErrorEnabled(bool enabled);
    // Messages below this level reach observers but not standard error or the file.
    static void SetMinimumPrintedLevel(Level level);

    // Returns a token for RemoveObserver. Observers run in the order they were added, on the calling thread.
    static uint64_t AddObserver(Observer observer);
    static void RemoveObserver(uint64_t token);

    static std::string_view LevelName(Level level);
};

}  // namespace rw
