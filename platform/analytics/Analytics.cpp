/*
 * Checks event names, appends accepted events as JSON lines to the open file and hands them to the
 * observers. The file, the observers and the invalid names already reported sit in one
 * process-wide sink behind one mutex. An event is written and flushed under that lock, and the
 * observers are called after it is released. Opening a file closes the previous one first, so a
 * failed open leaves none, and events then reach only the observers.
 */
#include "platform/analytics/Analytics.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <memory>
#include <mutex>
#include <random>
#include <set>
#include <utility>
#include <vector>

#include "platform/core/Log.h"
#include "platform/json/Json.h"

namespace rw {

namespace {

struct Sink {
    std::mutex lock;
    std::unique_ptr<std::ofstream> file;
    std::vector<std::pair<uint64_t, Analytics::Observer>> observers;
    uint64_t nextToken = 1;
    std::set<std::string, std::less<>> reportedNames;
};

// Built on the first call, which C++ makes safe between threads; the contents still need the
// sink's lock.
Sink& State() {
    static Sink sink;
    return sink;
}

bool IsAsciiLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool IsAsciiDigit(char c) {
    return c >= '0' && c <= '9';
}

std::string UtcNow() {
    using Clock = std::chrono::system_clock;
    const Clock::time_point now = Clock::now();
    const std::time_t seconds = Clock::to_time_t(now);
    // The remainder is the part below a second: 1714564800125 ms leaves 125, printed as ".125Z".
    const auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[64];
    std::snprintf(text, sizeof(text), "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900, utc.tm_mon + 1,
                  utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, static_cast<int>(millis));
    return text;
}

std::string NewSessionId() {
    std::random_device device;
    // Two draws of the device and the clock, so a device that gives little still yields distinct sessions.
    const uint64_t high = (static_cast<uint64_t>(device()) << 32) ^ device();
    const uint64_t mixed = high ^ static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) *
                                      0x9E3779B97F4A7C15ull;
    // Sixteen digits and the terminating zero; the format pads small values with leading zeros to
    // keep the width.
    char text[17];
    std::snprintf(text, sizeof(text), "%016llx", static_cast<unsigned long long>(mixed));
    return text;
}

// Reported once per name, so a broken call in a frame loop does not flood the log.
void ReportInvalid(std::string_view name) {
    Sink& sink = State();
    {
        std::lock_guard guard(sink.lock);
        // The insertion fails for a name already in the set, which ends the call without a second
        // log line.
        if (!sink.reportedNames.emplace(name).second) {
            return;
        }
    }
    Log::Error("Analytics: the event name \"" + std::string(name) +
               "\" is not sent; names are 1 to 40 letters, digits and underscores, starting with a letter.");
}

}  // namespace

bool Analytics::IsValidName(std::string_view name) {
    // The empty test must come first, because front() on an empty view is undefined.
    if (name.empty() || name.size() > MaxNameLength || !IsAsciiLetter(name.front())) {
        return false;
    }
    for (const char c : name) {
        if (!IsAsciiLetter(c) && !IsAsciiDigit(c) && c != '_') {
            return false;
        }
    }
    return true;
}

const std::string& Analytics::sessionId() {
    static const std::string id = NewSessionId();
    return id;
}

bool Analytics::Open(const std::filesystem::path& file) {
    // Close takes the lock itself and std::mutex is not recursive, so this has to run before the
    // guard below.
    Close();
    if (file.empty()) {
        return true;
    }
    auto stream = std::make_unique<std::ofstream>(file, std::ios::out | std::ios::app);
    if (!stream->is_open()) {
        Log::Warning("Analytics: '" + file.string() + "' cannot be written; events are not kept.");
        return false;
    }
    std::lock_guard guard(State().lock);
    State().file = std::move(stream);
    return true;
}

void Analytics::Close() {
    std::lock_guard guard(State().lock);
    if (State().file) {
        State().file->flush();
        State().file.reset();
    }
}

bool Analytics::isOpen() {
    std::lock_guard guard(State().lock);
    return State().file != nullptr;
}

bool Analytics::LogEvent(std::string_view name) {
    if (!IsValidName(name)) {
        ReportInvalid(name);
        return false;
    }
    Sink& sink = State();
    std::vector<Observer> observers;
    {
        std::lock_guard guard(sink.lock);
        if (sink.file) {
            Json line = Json::object();
            line["time"] = UtcNow();
            line["session"] = sessionId();
            line["name"] = std::string(name);
            *sink.file << ToCompactText(line) << '\n';
            sink.file->flush();
        }
        // Copied under the lock and called without it, so an observer may log events or add and
        // remove observers without deadlock. One removed meanwhile can still get this event.
        for (const auto& [token, observer] : sink.observers) {
            observers.push_back(observer);
        }
    }
    for (const Observer& observer : observers) {
        observer(name);
    }
    return true;
}

void Analytics::Flush() {
    std::lock_guard guard(State().lock);
    if (State().file) {
        State().file->flush();
    }
}

uint64_t Analytics::AddObserver(Observer observer) {
    std::lock_guard guard(State().lock);
    // Tokens count up from 1 and are not reused after a removal, so an old token cannot remove a
    // newer observer.
    const uint64_t token = State().nextToken++;
    State().observers.emplace_back(token, std::move(observer));
    return token;
}

void Analytics::RemoveObserver(uint64_t token) {
    std::lock_guard guard(State().lock);
    std::erase_if(State().observers, [token](const auto& entry) { return entry.first == token; });
}

}  // namespace rw
