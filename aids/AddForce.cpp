/*
 * Adds velocity along world X to the configured body when a Player-tagged collider enters the
 * trigger; with no body set, the entry is ignored.
 */
#include "aids/AddForce.h"

#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/reflect/Reflect.h"

namespace rw {

RW_REFLECT(AddForce) {
    Field("forceAmount", &AddForce::forceAmount).Hint("Velocity added to the body along world X.");
    Field("rb", &AddForce::rb);
}

void AddForce::OnTriggerEnter(Collider& other) {
    if (!other.gameObject().CompareTag("Player") || !rb) {
        return;
    }
    rb->AddForce(Vector3(forceAmount, 0.0f, 0.0f), RigidBody::ForceMode::VelocityChange);
}

}  // namespace rw
