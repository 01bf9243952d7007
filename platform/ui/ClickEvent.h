#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "platform/core/Object.h"

namespace rw {

// The listeners of one button's clicks, called in the order they were added. A listener is a function (panels
// bind lambdas: "raise OnShopButtonClicked") or a member function bound to one object; one bound to an engine
// object is skipped once that object is gone. Invoke calls a snapshot: listeners added or removed during a click
// take effect from the next one.
class ClickEvent {
public:
    // Names one added listener for RemoveListener; never 0, never reused.
    using ListenerId = uint64_t;

    // An empty function is refused with an error and gives 0.
    ListenerId AddListener(std::function<void()> listener);
    template <auto Method, class C>
    ListenerId AddListener(C* target) {
        if (target == nullptr) {
            return RefuseNullTarget();
        }
        Listener listener{0, [target] { (target->*Method)(); }, target, &MethodTag<Method>::id, nullptr};
        if constexpr (std::is_base_of_v<Object, C>) {
            listener.life = static_cast<const Object*>(target)->Handle();
        }
        return Add(std::move(listener));
    }

    // False when no listener has that id (already removed, say).
    bool RemoveListener(ListenerId id);
    // Removes the last listener of that member function on that object; false when there is none.
    template <auto Method, class C>
    bool RemoveListener(C* target) {
        return RemoveBound(target, &MethodTag<Method>::id);
    }
    void RemoveAllListeners() { _listeners.clear(); }

    size_t ListenerCount() const { return _listeners.size(); }
    void Invoke() const;

private:
    struct Listener {
        ListenerId id;
        std::function<void()> call;
        const void* target;  // bound member functions: identity for removal
        const void* method;
        std::shared_ptr<ObjectHandle> life;
    };
    template <auto Method>
    struct MethodTag {
        static constexpr char id = 0;
    };

    ListenerId Add(Listener listener);
    bool RemoveBound(const void* target, const void* method);
    static ListenerId RefuseNullTarget();

    std::vector<Listener> _listeners;
    ListenerId _nextId = 1;
};

}  // namespace rw
