#pragma once

#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

namespace rw {

// The handlers of one event of an ad (loaded, closed, paid...): any number of functions, called in the order they
// were added. The network calls a snapshot of them, and stops between two handlers once one of them destroyed the
// ad, so a handler may let go of the very ad it is called for.
template <class... Args>
class AdCallbacks {
public:
    using Handler = std::function<void(Args...)>;

    void Add(Handler handler) {
        if (handler) {
            _handlers.push_back(std::move(handler));
        }
    }
    void Clear() { _handlers.clear(); }
    size_t size() const { return _handlers.size(); }
    std::vector<Handler> Snapshot() const { return _handlers; }

private:
    std::vector<Handler> _handlers;
};

}  // namespace rw
