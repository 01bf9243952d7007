/*
 * Sends each message to up to three places: standard error, an optional file and the registered
 * observers. All of them share one LogState guarded by its mutex, so settings may change from one
 * thread while another writes. Write prints under the lock, then calls observers from a copy after
 * releasing it.
 */
#include "platform/core/Log.h"

#include <cstdio>
#include <fstream>
#include <mutex>
#include <utility>
#include <vector>

namespace rw {

namespace {

struct LogState {
    std::mutex mutex;
    std::ofstream file;
    bool standardError = true;
    Log::Level minimumPrinted = Log::Level::Info;
    uint64_t nextToken = 1;
    std::vector<std::pair<uint64_t, Log::Observer>> observers;
};

// Built on first use, so a message logged while other static objects are still being constructed
// finds a working state.
LogState& State() {
    static LogState state;
    return state;
}

}  // namespace

std::string_view Log::LevelName(Level level) {
    switch (level) {
        case Level::Info:
            return "info";
        case Level::Warning:
            return "warning";
        case Level::Error:
            return "error";
    }
    return "info";
}

void Log::Write(Level level, std::string_view text) {
    LogState& state = State();
    std::vector<std::pair<uint64_t, Observer>> observers;
    {
        std::lock_guard lock(state.mutex);
        if (level >= state.minimumPrinted) {
            if (state.standardError) {
                // The text is a view that need not end in a zero, so its length is passed along;
                // level names are literals and do end in one.
                std::fprintf(stderr, "[%s] %.*s\n", LevelName(level).data(), static_cast<int>(text.size()),
                             text.data());
            }
            if (state.file.is_open()) {
                state.file << '[' << LevelName(level) << "] " << text << '\n';
                state.file.flush();
            }
        }
        // A snapshot for this message: an observer removed while it is being delivered still
        // receives it, and one added meanwhile starts with the next.
        observers = state.observers;
    }
    // Outside the lock, so an observer may itself log or remove observers.
    for (auto& [token, observer] : observers) {
        observer(level, text);
    }
}

bool Log::SetFile(const std::filesystem::path& path) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    // Opening a stream that is already open fails, so switching files has to close the old one
    // first.
    if (state.file.is_open()) {
        state.file.close();
    }
    if (path.empty()) {
        return true;
    }
    state.file.open(path, std::ios::app);
    return state.file.is_open();
}

void Log::SetStandardErrorEnabled(bool enabled) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    state.standardError = enabled;
}

void Log::SetMinimumPrintedLevel(Level level) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    state.minimumPrinted = level;
}

uint64_t Log::AddObserver(Observer observer) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    const uint64_t token = state.nextToken++;
    state.observers.emplace_back(token, std::move(observer));
    return token;
}

void Log::RemoveObserver(uint64_t token) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    // Tokens are never handed out twice, so an old or unknown one removes nothing.
    std::erase_if(state.observers, [token](const auto& entry) { return entry.first == token; });
}

}  // namespace rw
