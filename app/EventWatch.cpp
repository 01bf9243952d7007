/*
 * Passes each traced event on to a process-wide list of listeners through one observer function,
 * which goes in with the first listener and comes out with the last.
 */
#include "app/EventWatch.h"

#include <utility>
#include <vector>

#include "platform/core/EventTrace.h"

namespace rw {

namespace {

struct Listeners {
    std::vector<std::pair<uint64_t, EventWatch::Listener>> entries;
    // Tokens count up and are not reused, so removing a stale one leaves newer listeners alone.
    uint64_t nextToken = 1;
};

Listeners& State() {
    static Listeners listeners;
    return listeners;
}

void Dispatch(std::string_view eventName, const std::optional<std::string>& arg) {
    // A snapshot: a listener may add or remove listeners (an `until` that ends) while it is told.
    const auto entries = State().entries;
    // A listener removed during this round is still called in it, from the copy.
    for (const auto& [token, listener] : entries) {
        listener(eventName, arg);
    }
}

}  // namespace

uint64_t EventWatch::Add(Listener listener) {
    Listeners& state = State();
    const uint64_t token = state.nextToken++;
    state.entries.emplace_back(token, std::move(listener));
    if (state.entries.size() == 1) {
        EventTrace::SetObserver(&Dispatch);
    }
    return token;
}

void EventWatch::Remove(uint64_t token) {
    Listeners& state = State();
    std::erase_if(state.entries, [token](const auto& entry) { return entry.first == token; });
    if (state.entries.empty()) {
        EventTrace::ClearObserver();
    }
}

}  // namespace rw
