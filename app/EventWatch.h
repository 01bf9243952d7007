#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace rw {

// Shares the engine's one event trace hook among the app's listeners (the trace writer, the scenario runner's
// `until`, the autoplayer's level lines). The hook is installed while anyone listens and cleared after the last,
// so a run that watches nothing pays nothing.
class EventWatch {
public:
    using Listener = std::function<void(std::string_view eventName, const std::optional<std::string>& arg)>;

    // Returns a token for Remove. Listeners hear each raise in the order they were added, before its handlers run.
    static uint64_t Add(Listener listener);
    static void Remove(uint64_t token);
};

// Listens for as long as it lives.
class ScopedEventWatch {
public:
    explicit ScopedEventWatch(EventWatch::Listener listener) : _token(EventWatch::Add(std::move(listener))) {}
    ~ScopedEventWatch() { EventWatch::Remove(_token); }
    ScopedEventWatch(const ScopedEventWatch&) = delete;
    ScopedEventWatch& operator=(const ScopedEventWatch&) = delete;

private:
    uint64_t _token;
};

}  // namespace rw
