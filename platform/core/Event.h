#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "platform/core/EventTrace.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"

namespace rw {

// A class-wide event: an ordered list of handlers, each a member function bound to one object or a free function.
// Two handlers are equal when they name the same function on the same object. Subscribe appends (again if already
// there), Unsubscribe removes the last equal entry, and Raise calls a snapshot of the list in subscription order,
// so a handler added during a raise runs from the next raise on. A handler whose object has been destroyed is
// dropped: it is never called, counted or traced.
template <class... Args>
class Event {
public:
    // `name` must outlive the event; class-wide events pass a literal ("LevelManager.OnLevelStart").
    constexpr explicit Event(const char* name) : _name(name) {}
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    std::string_view Name() const { return _name; }

    template <auto Method, class C>
    void Subscribe(C* object) {
        Add(MakeMemberHandler<Method>(object));
    }
    template <auto Method, class C>
    void Subscribe(const Ref<C>& object) {
        if (C* target = object.Get()) {
            Add(MakeMemberHandler<Method>(target));
        }
    }
    template <auto Function>
    void Subscribe() {
        Add(MakeFreeHandler<Function>());
    }

    template <auto Method, class C>
    void Unsubscribe(C* object) {
        Remove(MakeMemberHandler<Method>(object));
    }
    // A Ref whose target is gone matches nothing: that object's entries are dead and are dropped in time.
    template <auto Method, class C>
    void Unsubscribe(const Ref<C>& object) {
        if (C* target = object.Get()) {
            Remove(MakeMemberHandler<Method>(target));
        }
    }
    template <auto Function>
    void Unsubscribe() {
        Remove(MakeFreeHandler<Function>());
    }

    // An event without live handlers is not raised at all, so traces do not record it either.
    void Raise(Args... args) {
        Sweep();
        if (!_handlers || _handlers->empty()) {
            return;
        }
        if (EventTrace::Enabled()) {
            EventTrace::Record(_name, ArgText(args...));
        }
        const std::shared_ptr<const std::vector<Handler>> snapshot = _handlers;
        for (const Handler& handler : *snapshot) {
            if (handler.removed || handler.Dead()) {
                continue;
            }
            handler.call(handler.object, args...);
        }
    }

    // Live handlers only: those of destroyed objects do not count.
    size_t HandlerCount() const {
        if (!_handlers) {
            return 0;
        }
        return static_cast<size_t>(
            std::count_if(_handlers->begin(), _handlers->end(), [](const Handler& handler) { return handler.Live(); }));
    }
    void Clear() {
        _handlers.reset();
        _lastEqual.reset();
        _removedCount = 0;
        _sweepAt = MinimumSweepSize;
    }

private:
    struct Handler {
        void* object;
        const void* function;  // identity of the bound function
        void (*call)(void*, Args...);
        std::shared_ptr<ObjectHandle> life;  // set for handlers on engine objects
        // The entry before this one with the same object and function (NoEntry: none), so that removing the last
        // equal entry never searches the list.
        size_t previousEqual = NoEntry;
        bool removed = false;

        bool Dead() const { return life && life->target == nullptr; }
        bool Live() const { return !removed && !Dead(); }
    };

    struct Key {
        const void* object;
        const void* function;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& key) const {
            const std::hash<const void*> hash;
            return hash(key.object) ^ (hash(key.function) * 31u);
        }
    };
    // For each object and function, where its last entry in the list stands.
    using LastEqual = std::unordered_map<Key, size_t, KeyHash>;

    static constexpr size_t NoEntry = static_cast<size_t>(-1);
    // Lists shorter than this are never swept on subscribing: the sweep would cost more than the dead entries.
    static constexpr size_t MinimumSweepSize = 16;

    static Key KeyOf(const Handler& handler) { return Key{handler.object, handler.function}; }

    template <auto F>
    struct FunctionTag {
        static constexpr char id = 0;
    };

    template <auto Method, class C>
    static Handler MakeMemberHandler(C* object) {
        Handler handler{object, &FunctionTag<Method>::id,
                        [](void* target, Args... args) { (static_cast<C*>(target)->*Method)(args...); }, nullptr};
        if constexpr (std::is_base_of_v<Object, C>) {
            handler.life = static_cast<const Object*>(object)->Handle();
        }
        return handler;
    }
    template <auto Function>
    static Handler MakeFreeHandler() {
        return Handler{nullptr, &FunctionTag<Function>::id, [](void*, Args... args) { Function(args...); }, nullptr};
    }

    // Copy on write: a raise in progress keeps reading the list it started with.
    std::vector<Handler>& Writable() {
        if (!_handlers) {
            _handlers = std::make_shared<std::vector<Handler>>();
        } else if (_handlers.use_count() > 1) {
            _handlers = std::make_shared<std::vector<Handler>>(*_handlers);
        }
        return *_handlers;
    }
    // Dead and removed entries are swept once the list has doubled since the last sweep, so subscribing stays
    // constant per handler however long the list grows.
    void Add(Handler handler) {
        if (_handlers && _handlers->size() >= _sweepAt) {
            Sweep();
            _sweepAt = std::max(MinimumSweepSize, _handlers->size() * 2);
        }
        std::vector<Handler>& handlers = Writable();
        if (!_lastEqual) {
            _lastEqual = std::make_unique<LastEqual>();
        }
        size_t& last = _lastEqual->try_emplace(KeyOf(handler), NoEntry).first->second;
        handler.previousEqual = last;
        last = handlers.size();
        handlers.push_back(std::move(handler));
    }
    // The last equal entry goes. Dead entries in its way go too: a new object at a dead one's address must not have
    // the dead entry taken in place of its own.
    void Remove(const Handler& handler) {
        if (!_lastEqual) {
            return;
        }
        const auto found = _lastEqual->find(KeyOf(handler));
        if (found == _lastEqual->end()) {
            return;
        }
        std::vector<Handler>& handlers = Writable();
        size_t at = found->second;
        bool removedLive = false;
        while (at != NoEntry && !removedLive) {
            Handler& entry = handlers[at];
            removedLive = !entry.Dead();
            entry.removed = true;
            ++_removedCount;
            at = entry.previousEqual;
        }
        if (at == NoEntry) {
            _lastEqual->erase(found);
        } else {
            found->second = at;
        }
        if (_removedCount == handlers.size()) {
            Clear();
        }
    }
    // Drops removed entries and those of destroyed objects (which never unsubscribe: their Refs read empty by then).
    void Sweep() {
        if (!_handlers) {
            return;
        }
        if (_removedCount == 0 &&
            std::none_of(_handlers->begin(), _handlers->end(), [](const Handler& handler) { return handler.Dead(); })) {
            return;
        }
        std::vector<Handler>& handlers = Writable();
        std::erase_if(handlers, [](const Handler& handler) { return !handler.Live(); });
        _removedCount = 0;
        _lastEqual->clear();
        for (size_t at = 0; at < handlers.size(); ++at) {
            size_t& last = _lastEqual->try_emplace(KeyOf(handlers[at]), NoEntry).first->second;
            handlers[at].previousEqual = last;
            last = at;
        }
    }

    static std::optional<std::string> ArgText(const Args&... args) {
        if constexpr (sizeof...(Args) == 1) {
            return TraceText(args...);
        } else {
            return std::nullopt;
        }
    }

    const char* _name;
    std::shared_ptr<std::vector<Handler>> _handlers;
    std::unique_ptr<LastEqual> _lastEqual;
    // Entries marked removed but still in the list.
    size_t _removedCount = 0;
    // The list's size at which the next subscription sweeps it.
    size_t _sweepAt = MinimumSweepSize;
};

}  // namespace rw
