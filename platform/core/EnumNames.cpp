/*
 * Keeps one table from enum type to its value and name pairs, and searches it linearly in either
 * direction; an unregistered type or unknown entry gives an empty result.
 */
#include "platform/core/EnumNames.h"

#include <unordered_map>

namespace rw {

namespace {
std::unordered_map<std::type_index, std::vector<EnumNames::Entry>>& Table() {
    // Built on first use, so registrations during static initialisation work whatever order the
    // source files are initialised in.
    static std::unordered_map<std::type_index, std::vector<EnumNames::Entry>> table;
    return table;
}
}  // namespace

// Registering a type again replaces its whole list.
void EnumNames::Register(std::type_index type, std::vector<Entry> entries) { Table()[type] = std::move(entries); }

const std::vector<EnumNames::Entry>* EnumNames::Entries(std::type_index type) {
    auto found = Table().find(type);
    return found == Table().end() ? nullptr : &found->second;
}

std::optional<std::string> EnumNames::NameOf(std::type_index type, int64_t value) {
    const auto* entries = Entries(type);
    if (entries == nullptr) {
        return std::nullopt;
    }
    // When two names share a value, the one registered first is returned.
    for (const auto& [entryValue, name] : *entries) {
        if (entryValue == value) {
            return name;
        }
    }
    return std::nullopt;
}

std::optional<int64_t> EnumNames::ValueOf(std::type_index type, std::string_view name) {
    const auto* entries = Entries(type);
    if (entries == nullptr) {
        return std::nullopt;
    }
    for (const auto& [value, entryName] : *entries) {
        if (entryName == name) {
            return value;
        }
    }
    return std::nullopt;
}

}  // namespace rw
