/*
 * Stores listeners in the order they are added and calls a copy of that list on Invoke. Both kinds
 * of listener pass through Add, which gives out the id. Plain functions carry no target or method,
 * so they are removed by id or all together.
 */
#include "platform/ui/ClickEvent.h"

#include <algorithm>

#include "platform/core/Log.h"

namespace rw {

ClickEvent::ListenerId ClickEvent::AddListener(std::function<void()> listener) {
    if (!listener) {
        Log::Error("ClickEvent: a listener without a function was not added.");
        return 0;
    }
    return Add({0, std::move(listener), nullptr, nullptr, nullptr});
}

ClickEvent::ListenerId ClickEvent::RefuseNullTarget() {
    Log::Error("ClickEvent: a member-function listener on no object was not added.");
    return 0;
}

ClickEvent::ListenerId ClickEvent::Add(Listener listener) {
    // Counting starts at 1, which leaves 0 to mean a refused listener.
    listener.id = _nextId++;
    _listeners.push_back(std::move(listener));
    return _listeners.back().id;
}

bool ClickEvent::RemoveListener(ListenerId id) {
    const auto found =
        std::find_if(_listeners.begin(), _listeners.end(), [id](const Listener& entry) { return entry.id == id; });
    if (found == _listeners.end()) {
        return false;
    }
    _listeners.erase(found);
    return true;
}

bool ClickEvent::RemoveBound(const void* target, const void* method) {
    // The unsigned counter stays one above the index, so the backward loop can end at 0.
    for (size_t i = _listeners.size(); i > 0; --i) {
        const Listener& entry = _listeners[i - 1];
        if (entry.method != nullptr && entry.target == target && entry.method == method) {
            _listeners.erase(_listeners.begin() + static_cast<std::ptrdiff_t>(i - 1));
            return true;
        }
    }
    return false;
}

void ClickEvent::Invoke() const {
    // A listener may change _listeners while it runs, which would invalidate a loop over the
    // vector itself.
    const std::vector<Listener> snapshot = _listeners;
    for (const Listener& listener : snapshot) {
        // Tested right before each call, so an object destroyed by an earlier listener of the same
        // click is skipped too.
        if (listener.life && listener.life->target == nullptr) {
            continue;
        }
        listener.call();
    }
}

}  // namespace rw
