/*
 * Keeps the registered types in one process-wide store with two indexes over it, one by name and
 * one by C++ type. Add fills the store during static initialisation, and the lookups read it
 * without changing it.
 */
#include "platform/reflect/TypeRegistry.h"

#include <algorithm>
#include <map>
#include <string>
#include <unordered_map>

#include "platform/core/Component.h"
#include "platform/core/Log.h"

namespace rw {

namespace {

struct Registry {
    // Owns the types. The two maps hold plain pointers into it, which stay valid as the vector
    // grows because each TypeInfo is allocated separately.
    std::vector<std::unique_ptr<TypeInfo>> types;
    // std::less<> lets Find search with a string_view without building a std::string.
    std::map<std::string, const TypeInfo*, std::less<>> byName;
    std::unordered_map<std::type_index, const TypeInfo*> byType;
};

Registry& Types() {
    // Created on first use, so a registration in one .cpp can run before the static objects of
    // another are set up.
    static Registry registry;
    return registry;
}

}  // namespace

void TypeRegistry::Add(std::unique_ptr<TypeInfo> type) {
    Registry& registry = Types();
    const TypeInfo* added = type.get();
    // emplace leaves an existing entry alone, so the first type keeps the name.
    if (!registry.byName.emplace(added->name(), added).second) {
        Log::Error("Reflection: two types are registered as '" + added->name() +
                   "'; files cannot tell them apart, so give one another name with RW_REFLECT_AS.");
    }
    registry.byType[added->type()] = added;
    registry.types.push_back(std::move(type));
}

const TypeInfo* TypeRegistry::Find(std::string_view name) {
    const Registry& registry = Types();
    auto found = registry.byName.find(name);
    return found == registry.byName.end() ? nullptr : found->second;
}

const TypeInfo* TypeRegistry::Find(std::type_index type) {
    const Registry& registry = Types();
    auto found = registry.byType.find(type);
    return found == registry.byType.end() ? nullptr : found->second;
}

const TypeInfo* TypeRegistry::Of(const Component& component) {
    // typeid on a reference gives the dynamic type. The match is exact: an unregistered class
    // derived from a registered one gives nullptr, not its base.
    return Find(std::type_index(typeid(component)));
}

std::vector<const TypeInfo*> TypeRegistry::All() {
    std::vector<const TypeInfo*> all;
    // Walking the name map gives the sorted order, and leaves out a type that lost its name to an
    // earlier one.
    for (const auto& [name, type] : Types().byName) {
        all.push_back(type);
    }
    return all;
}

std::vector<const TypeInfo*> TypeRegistry::ComponentTypes() {
    std::vector<const TypeInfo*> components = All();
    std::erase_if(components, [](const TypeInfo* type) { return !type->isComponent(); });
    return components;
}

}  // namespace rw
