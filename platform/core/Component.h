#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace rw {

class Collider;
class Scene;
class SceneObject;
class Transform;
namespace internal {
struct EngineAccess;
}

// Base of every behaviour on a scene object. The scene calls the protected callbacks; see Scene.h for when.
// A component type may name the components it needs with `using Requires = RequiredComponents<A, B>;` and
// AddComponent adds those first when they are missing.
class Component : public Object {
public:
    ~Component() override;

    SceneObject& gameObject() const { return *_gameObject; }
    Transform& transform() const;
    // The scene the object lives in; nullptr for a template outside the scene.
    Scene* scene() const;

    bool enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    // Enabled, on an object active in the hierarchy, in the scene, and its enabling step has run.
    bool isActiveAndEnabled() const { return _enableCalled; }

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInParent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;

    // Runs the routine at once up to its first wait, then from the scene's routine phase. Refused with an error
    // in the log when the object is not active in the scene. The routine stops when this component is destroyed or
    // its object deactivated.
    RoutineId StartRoutine(Routine routine);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();

    // The designer edited a field (the editor and the asset tools call this).
    void ApplyDesignerEdit() { OnValidate(); }

    bool hasStarted() const { return _started; }
    // Creation order in the scene: the order every callback runs in.
    uint64_t creationOrder() const { return _creationOrder; }

protected:
    Component() = default;

    // Once, when the component is created in the scene (deferred while its object is inactive).
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    // Once, right before the component's first frame.
    virtual void Start() {}
    // The engine's own empty versions note that the type has none, and the scene stops calling them: most
    // components of a scene (widgets, colliders, pieces of scenery) have no per-frame work at all.
    virtual void Update() { _lacksCallbacks |= LacksUpdate; }
    virtual void LateUpdate() { _lacksCallbacks |= LacksLateUpdate; }
    virtual void FixedUpdate() { _lacksCallbacks |= LacksFixedUpdate; }
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    virtual void OnValidate() {}
    // Once, when the component is destroyed (after its disabling step).
    virtual void OnDestroy() {}

private:
    friend class SceneObject;
    friend class Scene;
    friend class Transform;
    friend struct internal::EngineAccess;

    SceneObject* _gameObject = nullptr;
    uint64_t _creationOrder = 0;
    bool _enabled = true;
    bool _awoken = false;
    bool _enableCalled = false;
    bool _started = false;
    bool _startQueued = false;
    bool _destroyRequested = false;
    bool _destroyed = false;
    size_t _callbackIndex = 0;
    // Transforms take no callbacks and stay out of the scene's callback list.
    bool _takesCallbacks = true;
    // Which of the per-frame callbacks are known to be the empty ones (bits below).
    static constexpr uint8_t LacksUpdate = 1;
    static constexpr uint8_t LacksLateUpdate = 2;
    static constexpr uint8_t LacksFixedUpdate = 4;
    uint8_t _lacksCallbacks = 0;
};

template <class... T>
struct RequiredComponents {};

}  // namespace rw

#include "platform/core/SceneObject.h"

namespace rw {

template <class T>
T* Component::GetComponent() const {
    return _gameObject->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInParent() const {
    return _gameObject->GetComponentInParent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return _gameObject->GetComponentInChildren<T>(includeInactive);
}

}  // namespace rw
