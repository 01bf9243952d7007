#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace rw {

// The game's analytics sink. Each event is one JSON line appended to a file in the data folder:
// {"time": "2024-05-01T12:00:00.125Z", "session": "9f3c...", "name": "LevelStart_001"}, the time in UTC and the
// session id drawn once per process. Lines are flushed as they are written (a level sends three), and Flush commits
// whatever the stream still holds, for the exit and the app going to the background.
//
// Names follow the usual rule for analytics event names: 1 to 40 letters, digits and underscores, starting with a
// letter. A name that breaks it is reported once per name and not sent. Without an open file events still reach
// the observers (traces, tests). May be called from any thread; observers run on the caller's.
class Analytics {
public:
    using Observer = std::function<void(std::string_view name)>;

    static constexpr size_t MaxNameLength = 40;
    // Beside the settings store and the log.
    static constexpr const char* FileName = "analytics.jsonl";

    Analytics() = delete;

    // Appends to that file from now on (creating it); an empty path closes it. False, with a warning in the log,
    // when the file cannot be opened: events then only reach the observers.
    static bool Open(const std::filesystem::path& file);
    static void Close();
    static bool isOpen();

    // Writes the event and tells the observers; false (nothing written or told) for a name that breaks the rule.
    static bool LogEvent(std::string_view name);
    static void Flush();

    static bool IsValidName(std::string_view name);
    // 16 hex digits, the same for every line of this process.
    static const std::string& sessionId();

    // Returns a token for RemoveObserver. Observers run in the order they were added, after the line is written.
    static uint64_t AddObserver(Observer observer);
    static void RemoveObserver(uint64_t token);
};

}  // namespace rw
