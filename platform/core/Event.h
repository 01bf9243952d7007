#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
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
    template <auto Method, class C>
    void Unsubscribe(const Ref<C>& object) {
        if (C* target = object.Get()) {
            Remove(MakeMemberHandler<Method>(target));
            return;
        }
        DropDead();
    }
    template <auto Function>
    void Unsubscribe() {
        Remove(MakeFreeHandler<Function>());
    }

    // An event without live handlers is not raised at all, so traces do not record it either.
    void Raise(Args... args) {
        DropDead();
        if (!_handlers || _handlers->empty()) {
            return;
        }
        if (EventTrace::Enabled()) {
            EventTrace::Record(_name, ArgText(args...));
        }
        const std::shared_ptr<const std::vector<Handler>> snapshot = _handlers;
        for (const Handler& handler : *snapshot) {
            if (handler.Dead()) {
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
        return static_cast<size_t>(std::count_if(_handlers->begin(), _handlers->end(),
                                                 [](const Handler& handler) { return !handler.Dead(); }));
    }
    void Clear() { _handlers.reset(); }

private:
    struct Handler {
        void* object;
        const void* function;  // identity of the bound function
        void (*call)(void*, Args...);
        std::shared_ptr<ObjectHandle> life;  // set for handlers on engine objects

        bool SameAs(const Handler& other) const { return object == other.object && function == other.function; }
        bool Dead() const { return life && life->target == nullptr; }
    };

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
    void Add(Handler handler) {
        DropDead();
        Writable().push_back(std::move(handler));
    }
    // A destroyed object never unsubscribes (its Ref reads empty by then), so its entries go here.
    void DropDead() {
        if (!_handlers ||
            std::none_of(_handlers->begin(), _handlers->end(), [](const Handler& handler) { return handler.Dead(); })) {
            return;
        }
        std::erase_if(Writable(), [](const Handler& handler) { return handler.Dead(); });
    }
    void Remove(const Handler& handler) {
        if (!_handlers) {
            return;
        }
        for (size_t i = _handlers->size(); i > 0; --i) {
            if ((*_handlers)[i - 1].SameAs(handler)) {
                std::vector<Handler>& handlers = Writable();
                handlers.erase(handlers.begin() + static_cast<std::ptrdiff_t>(i - 1));
                return;
            }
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
};

}  // namespace rw
