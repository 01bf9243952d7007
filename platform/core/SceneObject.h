#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/ObjectArena.h"

namespace rw {

class Component;
class Scene;
class Transform;
namespace internal {
struct EngineAccess;
}

template <class... T>
struct RequiredComponents;

// A node of the scene: a name, a tag, an active flag, a Transform (always its first component), further
// components in order, and the children it owns in sibling order. An object is either in a scene, where its
// components run, or part of a template tree outside any scene, where they never do.
class SceneObject : public Object {
public:
    using ComponentList = std::vector<std::unique_ptr<Component>, ObjectArenaAllocator<std::unique_ptr<Component>>>;
    using ChildList = std::vector<std::unique_ptr<SceneObject>, ObjectArenaAllocator<std::unique_ptr<SceneObject>>>;

    ~SceneObject() override;

    // A template root outside any scene (prefab loading and tests build these).
    static std::unique_ptr<SceneObject> CreateDetached(std::string name);

    std::string name;
    std::string tag = "Untagged";
    bool CompareTag(std::string_view other) const { return tag == other; }

    Transform& transform() const { return *_transform; }
    Scene* scene() const { return _scene; }
    SceneObject* parent() const { return _parent; }
    SceneObject& root();

    bool activeSelf() const { return _activeSelf; }
    // Active itself and every ancestor active.
    bool activeInHierarchy() const { return _activeInHierarchy; }
    void SetActive(bool active);

    size_t ChildCount() const { return _children.size(); }
    SceneObject* Child(size_t index) const { return index < _children.size() ? _children[index].get() : nullptr; }
    // A new child at the end of the sibling list, in the same scene (or template) as this object.
    SceneObject* CreateChild(std::string childName);
    // The first descendant (or this) whose path of names from here matches "A/B/C"; nullptr when there is none.
    SceneObject* Find(std::string_view path);
    // Names from the root, joined by '/': "Level/Road_03/Spline".
    std::string Path() const;

    // Adds a component of type T (and first the ones it requires that are missing). On a live object its creation
    // and enabling steps run at once.
    template <class T>
    T* AddComponent();
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    // This object first, then its ancestors.
    template <class T>
    T* GetComponentInParent() const;
    // This object first, then descendants depth-first; inactive objects only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

    const ComponentList& Components() const { return _components; }

    // Kept when the scene's other roots are replaced (single-instance managers).
    void DontDestroyOnLoad();
    bool persistent() const { return _persistent; }
    bool destroyPending() const { return _destroyPending; }

private:
    friend class Scene;
    friend class Transform;
    friend struct internal::EngineAccess;
    friend void Destroy(SceneObject* object);

    // Room for `componentSlots` components (the transform included) and `childSlots` children.
    SceneObject(std::string objectName, size_t componentSlots, size_t childSlots);
    // A new child of this detached object, with room for what it will hold (template copies).
    SceneObject* AppendDetachedChild(std::string childName, size_t componentSlots, size_t childSlots);

    // Adds a component made elsewhere (AddComponent and reflection's factories).
    Component* AddComponentInstance(std::unique_ptr<Component> component);

    template <class T>
    void AddRequired(RequiredComponents<>*) {}
    template <class T, class First, class... Rest>
    void AddRequired(RequiredComponents<First, Rest...>*) {
        if (GetComponent<First>() == nullptr) {
            AddComponent<First>();
        }
        AddRequired<T>(static_cast<RequiredComponents<Rest...>*>(nullptr));
    }

    void AttachToScene(Scene* scene);
    void RecomputeActiveInHierarchy(bool parentActive);
    std::unique_ptr<SceneObject> DetachChild(SceneObject* child);
    void InsertChild(std::unique_ptr<SceneObject> child, size_t index);

    template <class T>
    void CollectInChildren(std::vector<T*>& found, bool includeInactive, bool firstOnly) const;

    Scene* _scene = nullptr;
    SceneObject* _parent = nullptr;
    Transform* _transform = nullptr;
    ComponentList _components;
    ChildList _children;
    bool _activeSelf = true;
    bool _activeInHierarchy = true;
    bool _persistent = false;
    bool _destroyPending = false;  // asked for; the object still runs until the end of the frame
    bool _destroying = false;      // the end-of-frame destruction has begun
};

}  // namespace rw

#include "platform/core/Component.h"
#include "platform/core/Transform.h"

namespace rw {

template <class T>
T* SceneObject::AddComponent() {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent<T> needs T derived from Component");
    if constexpr (requires { typename T::Requires; }) {
        AddRequired<T>(static_cast<typename T::Requires*>(nullptr));
    }
    return static_cast<T*>(AddComponentInstance(std::make_unique<T>()));
}

template <class T>
T* SceneObject::GetComponent() const {
    for (const auto& component : _components) {
        if (auto* typed = dynamic_cast<T*>(component.get()); typed != nullptr && !component->_destroyed) {
            return typed;
        }
    }
    return nullptr;
}

template <class T>
std::vector<T*> SceneObject::GetComponents() const {
    std::vector<T*> found;
    for (const auto& component : _components) {
        if (auto* typed = dynamic_cast<T*>(component.get()); typed != nullptr && !component->_destroyed) {
            found.push_back(typed);
        }
    }
    return found;
}

template <class T>
T* SceneObject::GetComponentInParent() const {
    for (const SceneObject* object = this; object != nullptr; object = object->_parent) {
        if (T* found = object->GetComponent<T>()) {
            return found;
        }
    }
    return nullptr;
}

template <class T>
void SceneObject::CollectInChildren(std::vector<T*>& found, bool includeInactive, bool firstOnly) const {
    if (!includeInactive && !_activeInHierarchy) {
        return;
    }
    for (const auto& component : _components) {
        if (auto* typed = dynamic_cast<T*>(component.get()); typed != nullptr && !component->_destroyed) {
            found.push_back(typed);
            if (firstOnly) {
                return;
            }
        }
    }
    for (const auto& child : _children) {
        child->CollectInChildren(found, includeInactive, firstOnly);
        if (firstOnly && !found.empty()) {
            return;
        }
    }
}

template <class T>
T* SceneObject::GetComponentInChildren(bool includeInactive) const {
    std::vector<T*> found;
    CollectInChildren(found, includeInactive, true);
    return found.empty() ? nullptr : found.front();
}

template <class T>
std::vector<T*> SceneObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> found;
    CollectInChildren(found, includeInactive, false);
    return found;
}

}  // namespace rw
