#pragma once

#include <cstddef>
#include <memory>
#include <type_traits>

#include "platform/core/Object.h"

namespace rw {

// Reports the empty Ref (never set, or set to something since destroyed) and aborts.
[[noreturn]] void DereferencedEmptyRef(bool neverSet);

// A non-owning handle to a scene object or component. It reads as empty once its target has been destroyed, so a
// component may keep one across frames where a raw pointer would dangle.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) {
        static_assert(std::is_base_of_v<Object, T>, "Ref<T> needs T derived from Object");
        if (target != nullptr) {
            _handle = static_cast<const Object*>(target)->Handle();
            _pointer = target;
        }
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.Get())) {}

    // The target, or nullptr once it is gone.
    T* Get() const { return (_handle && _handle->target != nullptr) ? _pointer : nullptr; }
    // Reaching through an empty Ref is a programming error: checked builds stop there with a message.
    T* operator->() const { return Checked(); }
    T& operator*() const { return *Checked(); }
    explicit operator bool() const { return Get() != nullptr; }

    // True when the Ref was never set, as opposed to set to something since destroyed.
    bool IsUnset() const { return !_handle; }
    void Reset() {
        _handle.reset();
        _pointer = nullptr;
    }

    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

private:
    T* Checked() const {
        T* target = Get();
#if !defined(NDEBUG) || defined(RW_DEBUG_CHECKS)
        if (target == nullptr) {
            DereferencedEmptyRef(IsUnset());
        }
#endif
        return target;
    }

    std::shared_ptr<ObjectHandle> _handle;
    T* _pointer = nullptr;
};

}  // namespace rw
