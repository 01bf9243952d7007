#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/core/EnumNames.h"

namespace rw {

// The one hook through which a trace sees every class-wide event raised. Events ask `Enabled()` first, so an
// untraced run never formats an argument.
class EventTrace {
public:
    using Observer = std::function<void(std::string_view eventName, const std::optional<std::string>& arg)>;

    static void SetObserver(Observer observer) { ObserverSlot() = std::move(observer); }
    static void ClearObserver() { ObserverSlot() = nullptr; }
    static bool Enabled() { return static_cast<bool>(ObserverSlot()); }
    static void Record(std::string_view eventName, const std::optional<std::string>& arg) {
        if (ObserverSlot()) {
            ObserverSlot()(eventName, arg);
        }
    }

private:
    static Observer& ObserverSlot() {
        static Observer observer;
        return observer;
    }
};

// How an event argument reads in a trace: enums by their registered name, numbers and texts as they are.
template <class T>
std::string TraceText(const T& value) {
    using Plain = std::remove_cvref_t<T>;
    if constexpr (std::is_enum_v<Plain>) {
        if (auto name = EnumNames::NameOf(value)) {
            return *name;
        }
        return std::to_string(static_cast<long long>(value));
    } else if constexpr (std::is_same_v<Plain, bool>) {
        return value ? "true" : "false";
    } else if constexpr (std::is_arithmetic_v<Plain>) {
        return std::to_string(value);
    } else if constexpr (std::is_convertible_v<const Plain&, std::string_view>) {
        return std::string(std::string_view(value));
    } else if constexpr (requires { value.TraceText(); }) {
        return value.TraceText();
    } else {
        return "?";
    }
}

}  // namespace rw
