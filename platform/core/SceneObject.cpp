/*
 * Builds and owns the object tree and calls on the scene wherever a change must run component
 * lifecycle. An object whose _scene is null only has its tree and flags changed; one in a scene
 * passes activation changes, new children and new components on to it. The cached
 * _activeInHierarchy combines the object's own flag with its parent's, so readers need not walk
 * the ancestors. DetachChild and InsertChild move ownership and the parent link only; a caller
 * that changes the parent must recompute that flag itself.
 */
#include "platform/core/SceneObject.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"

namespace rw {

SceneObject::SceneObject(std::string objectName, size_t componentSlots, size_t childSlots)
    : name(std::move(objectName)) {
    // The transform always takes one slot, hence the minimum of 1.
    _components.reserve(std::max<size_t>(componentSlots, 1));
    _children.reserve(childSlots);
    auto transform = std::make_unique<Transform>();
    transform->_gameObject = this;
    // Taken before the move below empties the unique_ptr; the transform itself stays at the same
    // address.
    _transform = transform.get();
    _components.push_back(std::move(transform));
}

SceneObject::~SceneObject() {
    // Children go first, and components in reverse, so nothing outlives what it was attached to.
    while (!_children.empty()) {
        // Popping one at a time fixes the order as last to first, which clear() does not promise.
        _children.pop_back();
    }
    while (!_components.empty()) {
        // The transform was added first, so it goes last.
        _components.pop_back();
    }
}

std::unique_ptr<SceneObject> SceneObject::CreateDetached(std::string name) {
    return std::unique_ptr<SceneObject>(new SceneObject(std::move(name), 1, 0));
}

SceneObject& SceneObject::root() {
    SceneObject* object = this;
    while (object->_parent != nullptr) {
        object = object->_parent;
    }
    return *object;
}

void SceneObject::SetActive(bool active) {
    if (_activeSelf == active) {
        return;
    }
    // Read before the recompute, so the scene can compare old and new: under an inactive parent
    // both are false although the own flag changed.
    const bool wasActiveInHierarchy = _activeInHierarchy;
    _activeSelf = active;
    RecomputeActiveInHierarchy(_parent ? _parent->_activeInHierarchy : true);
    if (_scene != nullptr) {
        _scene->OnActiveChanged(*this, wasActiveInHierarchy);
    }
}

void SceneObject::RecomputeActiveInHierarchy(bool parentActive) {
    const bool active = parentActive && _activeSelf;
    // Every child always agrees with its parent, so a tree whose top keeps its state needs no walk: placing a level
    // under an active parent walked all its objects for nothing.
    if (active == _activeInHierarchy) {
        return;
    }
    _activeInHierarchy = active;
    for (const auto& child : _children) {
        // A child switched off by its own flag stays false and ends the walk there.
        child->RecomputeActiveInHierarchy(_activeInHierarchy);
    }
}

SceneObject* SceneObject::CreateChild(std::string childName) {
    if (_scene != nullptr) {
        return _scene->CreateObject(std::move(childName), this);
    }
    return AppendDetachedChild(std::move(childName), 1, 0);
}

SceneObject* SceneObject::AppendDetachedChild(std::string childName, size_t componentSlots, size_t childSlots) {
    std::unique_ptr<SceneObject> child(new SceneObject(std::move(childName), componentSlots, childSlots));
    child->_parent = this;
    // A new object starts as active; under an inactive parent this corrects it.
    child->RecomputeActiveInHierarchy(_activeInHierarchy);
    _children.push_back(std::move(child));
    return _children.back().get();
}

SceneObject* SceneObject::Find(std::string_view path) {
    if (path.empty()) {
        return this;
    }
    const size_t slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    // "A/B" gives head "A" and rest "B". Without a slash the rest is empty, and the matching child
    // returns itself. If one "A" has no "B", the loop goes on to the next sibling named "A".
    const std::string_view rest = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    for (const auto& child : _children) {
        if (child->name == head) {
            if (SceneObject* found = child->Find(rest)) {
                return found;
            }
        }
    }
    return nullptr;
}

std::string SceneObject::Path() const {
    std::string path = name;
    for (const SceneObject* ancestor = _parent; ancestor != nullptr; ancestor = ancestor->_parent) {
        path = ancestor->name + "/" + path;
    }
    return path;
}

Component* SceneObject::AddComponentInstance(std::unique_ptr<Component> component) {
    Component* added = component.get();
    // Set before the scene hears of the component, since its creation step may ask for its object.
    added->_gameObject = this;
    _components.push_back(std::move(component));
    if (_scene != nullptr) {
        _scene->Register(*added);
        if (_destroying) {
            // Added to a dying object: it goes with it and is never created.
            added->_destroyed = true;
            return added;
        }
        if (_activeInHierarchy) {
            _scene->AwakenAndEnableComponent(*added);
        }
    }
    return added;
}

void SceneObject::DontDestroyOnLoad() {
    // Marks the root, because scene changes keep or destroy whole root trees.
    root()._persistent = true;
}

void SceneObject::AttachToScene(Scene* scene) {
    _scene = scene;
    for (const auto& child : _children) {
        child->AttachToScene(scene);
    }
}

std::unique_ptr<SceneObject> SceneObject::DetachChild(SceneObject* child) {
    auto found = std::find_if(_children.begin(), _children.end(),
                              [child](const std::unique_ptr<SceneObject>& entry) { return entry.get() == child; });
    if (found == _children.end()) {
        return nullptr;
    }
    std::unique_ptr<SceneObject> detached = std::move(*found);
    // The moved-from slot is null, so erasing it destroys nothing.
    _children.erase(found);
    detached->_parent = nullptr;
    return detached;
}

void SceneObject::InsertChild(std::unique_ptr<SceneObject> child, size_t index) {
    child->_parent = this;
    // An index past the end appends: with three children, 10 becomes 3.
    index = std::min(index, _children.size());
    _children.insert(_children.begin() + static_cast<std::ptrdiff_t>(index), std::move(child));
}

}  // namespace rw
