#pragma once

#include <memory>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "platform/reflect/TypeInfo.h"

namespace rw {

class Component;

// Every registered type, by name (as files write it) and by C++ type. Types register during static
// initialisation (RW_REFLECT), so lookups work from main() on.
class TypeRegistry {
public:
    // Takes the type; a second type under a name already taken is reported and can only be found by C++ type.
    static void Add(std::unique_ptr<TypeInfo> type);

    static const TypeInfo* Find(std::string_view name);
    static const TypeInfo* Find(std::type_index type);
    template <class T>
    static const TypeInfo* Get() {
        return Find(std::type_index(typeid(T)));
    }
    // The registered type of the component as it really is; nullptr when that type is not registered.
    static const TypeInfo* Of(const Component& component);

    // Sorted by name: the editor's lists.
    static std::vector<const TypeInfo*> All();
    static std::vector<const TypeInfo*> ComponentTypes();
};

}  // namespace rw
