#pragma once

#include <memory>

#include "platform/core/Component.h"
#include "platform/core/RoutineScheduler.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"

namespace rw {

class Collider;

namespace internal {

// Entry points only the engine's own modules (physics, prefabs, reflection) and the engine's tests call. Game code
// never includes this header: what it offers bypasses the lifecycle rules the public headers promise.
struct EngineAccess {
    // The physics module reports trigger contacts through these.
    static void DispatchTriggerEnter(Component& component, Collider& other) { component.OnTriggerEnter(other); }
    static void DispatchTriggerExit(Component& component, Collider& other) { component.OnTriggerExit(other); }

    // Adds a component made elsewhere (reflection's factories); the same steps as AddComponent.
    static Component* AddComponentInstance(SceneObject& object, std::unique_ptr<Component> component) {
        return object.AddComponentInstance(std::move(component));
    }

    // Template copies: objects made with room for what they will hold, so building them grows no list piecemeal.
    static std::unique_ptr<SceneObject> CreateDetached(std::string name, size_t components, size_t children) {
        return std::unique_ptr<SceneObject>(new SceneObject(std::move(name), components, children));
    }
    static SceneObject* AppendDetachedChild(SceneObject& parent, std::string name, size_t components, size_t children) {
        return parent.AppendDetachedChild(std::move(name), components, children);
    }

    // A template copy's object, its components complete, registered with the scene that will adopt the copy: in the
    // order Scene::Adopt registers a tree, while the copy is at hand (see ObjectCopier::CopyDetached).
    static void RegisterWhileCopied(Scene& scene, SceneObject& object) { scene.RegisterObject(object); }

    // Runs every pending destruction now, outside a frame (tests, loading tools); refused while the scene steps.
    static void FlushDestructions(Scene& scene) { scene.FlushDestructions(); }

    static RoutineScheduler& Routines(Scene& scene) { return scene._routines; }
};

}  // namespace internal
}  // namespace rw
