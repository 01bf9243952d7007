#pragma once

#include <type_traits>

#include "platform/core/Component.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"

namespace rw {

class Prefab;

// A copy of `original` (a template, or an object in the scene) placed in `scene` as the last child of `parent`, or
// as a new root. The copy enters the scene whole, so its components are created and enabled object by object,
// depth-first, as a loaded scene's are. References inside the copied tree point into the copy; references to
// anything outside it are kept, so ten copies of one template each point only into themselves.
SceneObject* Instantiate(const SceneObject& original, Scene& scene, SceneObject* parent = nullptr);
// Into `parent`'s scene, or the active scene for a root; nullptr (and an error) when there is none.
SceneObject* Instantiate(const SceneObject& original, SceneObject* parent = nullptr);
SceneObject* Instantiate(const Prefab& prefab, SceneObject* parent = nullptr);
SceneObject* Instantiate(const Prefab& prefab, Scene& scene, SceneObject* parent = nullptr);

// Copies the object that carries `original` and answers the matching component of the copy:
// `Level* level = Instantiate(*levels->GetLevel(3), levelParent);`
Component* InstantiateComponent(const Component& original, SceneObject* parent);
template <class T, class = std::enable_if_t<std::is_base_of_v<Component, T>>>
T* Instantiate(const T& original, SceneObject* parent) {
    return static_cast<T*>(InstantiateComponent(original, parent));
}

}  // namespace rw
