/*
 * Puts the collider into its scene's physics on enable, takes it out on disable, and passes on
 * setting changes in between. A non-null _world marks that span and guards the calls that need it.
 * Outside it the setters just store values, which AddCollider reads when it builds the shape.
 */
#include "platform/physics/Collider.h"

#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/reflect/Reflect.h"

namespace rw {

RW_REFLECT(Collider) {
    Property("isTrigger", &Collider::isTrigger, &Collider::SetTrigger);
    Property("center", &Collider::center, &Collider::SetCenter);
}

Collider::~Collider() {
    // Normally gone already, from the disabling step; this is only the safety net.
    if (_world != nullptr) {
        // Passes false so that no trigger exits are reported during destruction.
        _world->RemoveCollider(*this, false);
    }
}

void Collider::SetTrigger(bool isTrigger) {
    _isTrigger = isTrigger;
    SettingsChanged();
}

void Collider::SetCenter(const Vector3& center) {
    _center = center;
    SettingsChanged();
}

void Collider::SettingsChanged() {
    if (_world != nullptr) {
        _world->ColliderChanged(*this);
    }
}

// A body on this object wins over one on a parent; disabled bodies are skipped and the search goes
// on upwards.
RigidBody* Collider::attachedRigidbody() const {
    for (const SceneObject* object = &gameObject(); object != nullptr; object = object->parent()) {
        for (RigidBody* body : object->GetComponents<RigidBody>()) {
            if (body->enabled()) {
                return body;
            }
        }
    }
    return nullptr;
}

Vector3 Collider::worldCenter() const {
    return transform().TransformPoint(_center);
}

Collider::Shape Collider::WorldShape() const {
    return ShapeAtScale(transform().lossyScale());
}

void Collider::OnEnable() {
    if (Scene* owner = scene()) {
        owner->System<PhysicsWorld>().AddCollider(*this);
    }
}

void Collider::OnDisable() {
    // Null if there was no scene on enable, or if the physics world was destroyed first.
    if (_world != nullptr) {
        _world->RemoveCollider(*this, true);
    }
}

}  // namespace rw
