#pragma once

#include <cstdint>

#include "platform/math/Mathf.h"
#include "platform/math/Vector3.h"
#include "platform/physics/Ray.h"
#include "platform/physics/RaycastHit.h"

namespace rw {

// The game's entry points into the physics of the active scene (Scene::Active()); see PhysicsWorld for how a
// scene's physics works.
class Physics {
public:
    Physics() = delete;

    // Whether a query sees trigger volumes as well as solid colliders.
    enum class QueryTriggerInteraction : int32_t { Ignore = 0, Collide = 1 };

    // The first collider along the ray within maxDistance (infinity: as far as PhysicsWorld::MaxRayLength).
    // Triggers are hit too unless told otherwise, so a tappable item works whether or not it is a trigger.
    // Returns false, leaving `hit` as it was, when nothing is hit or there is no active scene.
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = Mathf::Infinity,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide);

    // Acceleration of every body that uses gravity, in world units per second squared; (0, -9.81, 0) by default.
    // Kept by the active scene's physics, so a new scene starts with the default again.
    static Vector3 gravity();
    static void SetGravity(const Vector3& gravity);
};

}  // namespace rw
