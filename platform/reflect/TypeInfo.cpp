/*
 * Holds what registration recorded about one type and answers lookups over its chain of bases.
 * Field searches start at the type itself and move to the base, converting the object pointer at
 * each step. The link to the base is stored as a C++ type and turned into a TypeInfo through the
 * registry on demand.
 */
#include "platform/reflect/TypeInfo.h"

#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"
#include "platform/reflect/TypeRegistry.h"

namespace rw {

TypeInfo::TypeInfo(std::string name, std::type_index type) : _name(std::move(name)), _type(type) {}

const TypeInfo* TypeInfo::base() const {
    // Only a successful lookup is cached. A base that has not registered yet gives nullptr now and
    // is looked up again on the next call.
    if (!_baseResolved && _baseType) {
        _base = TypeRegistry::Find(*_baseType);
        _baseResolved = _base != nullptr;
    }
    return _base;
}

bool TypeInfo::IsBaseOf(const TypeInfo& other) const {
    for (const TypeInfo* type = &other; type != nullptr; type = type->base()) {
        // Comparing addresses is enough because a TypeInfo cannot be copied.
        if (type == this) {
            return true;
        }
    }
    return false;
}

std::pair<const FieldInfo*, void*> TypeInfo::FindField(void* self, std::string_view name) const {
    for (const FieldInfo& field : _fields) {
        if (field.name() == name) {
            return {&field, self};
        }
    }
    if (const TypeInfo* parent = base()) {
        // The owner returned is the converted pointer, not the original self, since the field's
        // accessor was built for the base type. A field found in the derived type hides one of the
        // same name in the base.
        return parent->FindField(_toBase(self), name);
    }
    return {nullptr, nullptr};
}

std::pair<const FieldInfo*, const void*> TypeInfo::FindField(const void* self, std::string_view name) const {
    auto [field, owner] = FindField(const_cast<void*>(self), name);
    return {field, owner};
}

std::string TypeInfo::FieldNames() const {
    std::string names;
    // No object is needed to list names. The null pointer stays null through the base conversions,
    // and the callback ignores it.
    ForEachField(static_cast<const void*>(nullptr), [&names](const FieldInfo& field, const void*) {
        if (!field.saved()) {
            return;
        }
        if (!names.empty()) {
            names += ", ";
        }
        names += field.name();
    });
    return names.empty() ? std::string("(none)") : names;
}

std::unique_ptr<Component> TypeInfo::CreateComponent() const {
    return _create != nullptr ? _create() : nullptr;
}

void TypeInfo::AddRequiredComponents(SceneObject& object) const {
    if (_addRequired != nullptr) {
        _addRequired(object);
    }
}

void TypeInfo::SetBase(std::type_index baseType, ToBase toBase) {
    _baseType = baseType;
    _toBase = toBase;
    _base = nullptr;
    _baseResolved = false;
}

void TypeInfo::SetComponentFunctions(CreateComponentFunction create, IsInstanceFunction isInstance,
                                     FromComponentFunction fromComponent, AddRequiredFunction addRequired) {
    _create = create;
    _isInstance = isInstance;
    _fromComponent = fromComponent;
    _addRequired = addRequired;
}

// The reference lasts only until the next AddField, which may reallocate the vector; keep an index
// to refer to a field for longer.
FieldInfo& TypeInfo::AddField(FieldInfo field) {
    _fields.push_back(std::move(field));
    return _fields.back();
}

}  // namespace rw
