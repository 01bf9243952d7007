/*
 * Passes a component's requests through its object to the scene, which runs the routines and acts
 * on enabled changes. Without a scene, stopping does nothing and starting is refused with 0.
 */
#include "platform/core/Component.h"

#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"

namespace rw {

Component::~Component() = default;

Transform& Component::transform() const {
    return _gameObject->transform();
}

Scene* Component::scene() const {
    return _gameObject ? _gameObject->scene() : nullptr;
}

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) {
        return;
    }
    // Set before the scene is told, so the scene finds the new value; outside a scene only the
    // flag changes.
    _enabled = enabled;
    if (Scene* owner = scene()) {
        owner->UpdateEnabledState(*this);
    }
}

RoutineId Component::StartRoutine(Routine routine) {
    Scene* owner = scene();
    // The scene test comes first: a non-null scene also proves that _gameObject is set.
    if (owner == nullptr || !_gameObject->activeInHierarchy() || _destroyed) {
        Log::Error("A routine could not be started on '" + (_gameObject ? _gameObject->name : std::string("?")) +
                   "': the object is not active in the scene.");
        return 0;
    }
    return owner->_routines.Start(*this, std::move(routine));
}

void Component::StopRoutine(RoutineId id) {
    if (Scene* owner = scene()) {
        owner->_routines.Stop(id);
    }
}

void Component::StopAllRoutines() {
    if (Scene* owner = scene()) {
        owner->_routines.StopAllOf(*this);
    }
}

}  // namespace rw
