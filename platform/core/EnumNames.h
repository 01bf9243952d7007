#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

namespace rw {

// Names of enumeration values, registered once per enum type next to it. Files store enums by name, traces print
// them by name; both read this one table.
class EnumNames {
public:
    using Entry = std::pair<int64_t, std::string>;

    static void Register(std::type_index type, std::vector<Entry> entries);
    static const std::vector<Entry>* Entries(std::type_index type);
    static std::optional<std::string> NameOf(std::type_index type, int64_t value);
    static std::optional<int64_t> ValueOf(std::type_index type, std::string_view name);

    template <class E>
    static void Register(std::initializer_list<std::pair<E, const char*>> entries) {
        std::vector<Entry> converted;
        for (const auto& [value, name] : entries) {
            converted.emplace_back(static_cast<int64_t>(value), name);
        }
        Register(std::type_index(typeid(E)), std::move(converted));
    }
    template <class E>
    static std::optional<std::string> NameOf(E value) {
        return NameOf(std::type_index(typeid(E)), static_cast<int64_t>(value));
    }
    template <class E>
    static std::optional<E> ValueOf(std::string_view name) {
        auto value = ValueOf(std::type_index(typeid(E)), name);
        return value ? std::optional<E>(static_cast<E>(*value)) : std::nullopt;
    }
};

// Registers an enum's names during static initialisation: `static const EnumRegistration<Color> reg{{...}};`.
template <class E>
struct EnumRegistration {
    EnumRegistration(std::initializer_list<std::pair<E, const char*>> entries) { EnumNames::Register<E>(entries); }
};

}  // namespace rw
