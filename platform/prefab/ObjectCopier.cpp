#include "platform/prefab/ObjectCopier.h"
#include "platform/core/internal/EngineAccess.h"

#include "platform/core/Component.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/reflect/ObjectPath.h"
#include "platform/reflect/Reflection.h"
#include "platform/reflect/TypeInfo.h"
#include "platform/reflect/TypeRegistry.h"

namespace rw {

namespace {

// Objects and components of a tree, so the map of copies is sized once.
size_t CountEntries(const SceneObject& object) {
    size_t count = 1 + object.Components().size();
    for (size_t i = 0; i < object.ChildCount(); ++i) {
        count += CountEntries(*object.Child(i));
    }
    return count;
}

}  // namespace

std::unique_ptr<SceneObject> ObjectCopier::CopyDetached(const SceneObject& original) {
    std::unique_ptr<SceneObject> copy = SceneObject::CreateDetached(original.name);
    CopyInto(original, *copy);
    return copy;
}

void ObjectCopier::CopyInto(const SceneObject& original, SceneObject& target) {
    const size_t entries = CountEntries(original);
    _copies.reserve(_copies.size() + entries);
    _pending.reserve(_pending.size() + entries);
    target.name = original.name;
    CopyTree(original, target);
}

void ObjectCopier::CopyTree(const SceneObject& original, SceneObject& copy) {
    copy.tag = original.tag;
    copy.SetActive(original.activeSelf());
    _copies.emplace(&original, &copy);

    const Transform& from = original.transform();
    Transform& to = copy.transform();
    to.SetLocalPosition(from.localPosition());
    // The Euler angles first, then the exact rotation: the copy reads back the designer's angles.
    to.SetLocalEulerAngles(from.localEulerAngles());
    to.SetLocalRotation(from.localRotation());
    to.SetLocalScale(from.localScale());
    _copies.emplace(&from, &to);

    const auto& components = original.Components();
    for (size_t i = 1; i < components.size(); ++i) {
        const Component& component = *components[i];
        const TypeInfo* type = TypeRegistry::Of(component);
        std::unique_ptr<Component> made = type != nullptr ? type->CreateComponent() : nullptr;
        if (!made) {
            Log::Error("Instantiate: a component of '" + ObjectPath::Absolute(original) + "' (" +
                       typeid(component).name() + ") is not a registered type that can be made; the copy lacks it.");
            continue;
        }
        Component* added = internal::EngineAccess::AddComponentInstance(copy, std::move(made));
        added->SetEnabled(component.enabled());
        _copies.emplace(&component, added);
        _pending.push_back({&component, added, type});
    }
    for (size_t i = 0; i < original.ChildCount(); ++i) {
        const SceneObject& child = *original.Child(i);
        CopyTree(child, *copy.CreateChild(child.name));
    }
}

void ObjectCopier::CopyFields() {
    for (const PendingFields& pending : _pending) {
        Reflection::CopyFields(*pending.type, pending.type->FromComponent(*pending.original),
                               pending.type->FromComponent(*pending.copy), *this);
    }
    _pending.clear();
}

Object* ObjectCopier::Remap(Object* original) const {
    auto found = _copies.find(original);
    return found != _copies.end() ? found->second : original;
}

Component* ObjectCopier::CopyOf(const Component& original) const {
    auto found = _copies.find(&original);
    return found != _copies.end() ? static_cast<Component*>(found->second) : nullptr;
}

}  // namespace rw
