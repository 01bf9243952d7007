#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

#include "platform/reflect/FieldInfo.h"

namespace rw {

class Component;
class SceneObject;

// A registered type: a component, a data asset or a plain record. Its fields come after those of its base, and a
// component type can be made by name (prefab loading) and told apart from others at run time.
class TypeInfo {
public:
    // Conversions from a pointer of this type; filled in by TypeRegistration.
    using ToBase = void* (*)(void* self);
    using CreateComponentFunction = std::unique_ptr<Component> (*)();
    using IsInstanceFunction = bool (*)(const Component& component);
    using FromComponentFunction = void* (*)(Component& component);
    using AddRequiredFunction = void (*)(SceneObject& object);

    TypeInfo(std::string name, std::type_index type);
    TypeInfo(const TypeInfo&) = delete;
    TypeInfo& operator=(const TypeInfo&) = delete;

    const std::string& name() const { return _name; }
    std::type_index type() const { return _type; }
    bool isComponent() const { return _isInstance != nullptr; }
    // Looked up when first asked, so the order in which types register does not matter.
    const TypeInfo* base() const;
    // True for this type and for every registered type derived from it.
    bool IsBaseOf(const TypeInfo& other) const;

    const std::vector<FieldInfo>& ownFields() const { return _fields; }
    // fn(const FieldInfo&, void* owner) for every field, the base's first; `self` points at this type.
    template <class Fn>
    void ForEachField(void* self, Fn&& fn) const;
    template <class Fn>
    void ForEachField(const void* self, Fn&& fn) const;
    // fn(const FieldInfo&, const void* fromOwner, void* toOwner) over two objects of this type: copying.
    template <class Fn>
    void ForEachFieldOfBoth(const void* from, void* to, Fn&& fn) const;
    // The field of that name (own or inherited) and the owner pointer to use with it.
    std::pair<const FieldInfo*, void*> FindField(void* self, std::string_view name) const;
    std::pair<const FieldInfo*, const void*> FindField(const void* self, std::string_view name) const;
    // "speed, color, target": for messages about unknown fields.
    std::string FieldNames() const;

    // Components only. CreateComponent gives nullptr for a type that cannot be made (abstract).
    std::unique_ptr<Component> CreateComponent() const;
    bool IsInstance(const Component& component) const { return _isInstance != nullptr && _isInstance(component); }
    // `component` must be an instance of this type.
    void* FromComponent(Component& component) const { return _fromComponent(component); }
    const void* FromComponent(const Component& component) const {
        return _fromComponent(const_cast<Component&>(component));
    }
    // Adds the components the type declares it needs (`using Requires = ...`) when they are missing.
    void AddRequiredComponents(SceneObject& object) const;

    // Registration (TypeBuilder and TypeRegistration).
    void SetBase(std::type_index baseType, ToBase toBase);
    void SetComponentFunctions(CreateComponentFunction create, IsInstanceFunction isInstance,
                               FromComponentFunction fromComponent, AddRequiredFunction addRequired);
    FieldInfo& AddField(FieldInfo field);
    FieldInfo& FieldAt(size_t index) { return _fields[index]; }

private:
    std::string _name;
    std::type_index _type;
    std::optional<std::type_index> _baseType;
    ToBase _toBase = nullptr;
    mutable const TypeInfo* _base = nullptr;
    mutable bool _baseResolved = false;
    std::vector<FieldInfo> _fields;
    CreateComponentFunction _create = nullptr;
    IsInstanceFunction _isInstance = nullptr;
    FromComponentFunction _fromComponent = nullptr;
    AddRequiredFunction _addRequired = nullptr;
};

template <class Fn>
void TypeInfo::ForEachField(void* self, Fn&& fn) const {
    if (const TypeInfo* parent = base()) {
        parent->ForEachField(_toBase(self), fn);
    }
    for (const FieldInfo& field : _fields) {
        fn(field, self);
    }
}

template <class Fn>
void TypeInfo::ForEachField(const void* self, Fn&& fn) const {
    ForEachField(const_cast<void*>(self),
                 [&fn](const FieldInfo& field, void* owner) { fn(field, static_cast<const void*>(owner)); });
}

template <class Fn>
void TypeInfo::ForEachFieldOfBoth(const void* from, void* to, Fn&& fn) const {
    if (const TypeInfo* parent = base()) {
        parent->ForEachFieldOfBoth(_toBase(const_cast<void*>(from)), _toBase(to), fn);
    }
    for (const FieldInfo& field : _fields) {
        fn(field, from, to);
    }
}

}  // namespace rw
