/*
 * Holds one program-wide list of creatable assets. Registrations append to it, and readers get a
 * sorted copy, so sorting never disturbs the list itself.
 */
#include "platform/assets/AssetMenu.h"

#include <algorithm>

#include "platform/reflect/TypeRegistry.h"

namespace rw {

namespace {
std::vector<AssetMenu::Entry>& Menu() {
    // Built on the first call, so a registration object constructed during static initialization
    // finds the list ready whichever source file runs first.
    static std::vector<AssetMenu::Entry> entries;
    return entries;
}
}  // namespace

std::string AssetMenu::Entry::TypeName() const {
    const TypeInfo* info = TypeRegistry::Find(type);
    return info != nullptr ? info->name() : std::string();
}

void AssetMenu::Register(Entry entry) {
    Menu().push_back(std::move(entry));
}

std::vector<AssetMenu::Entry> AssetMenu::Entries() {
    std::vector<Entry> entries = Menu();
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        return a.order != b.order ? a.order < b.order : a.label < b.label;
    });
    return entries;
}

}  // namespace rw
