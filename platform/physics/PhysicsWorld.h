#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "platform/core/SceneSystem.h"
#include "platform/math/Mathf.h"
#include "platform/math/Vector3.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Ray.h"
#include "platform/physics/RaycastHit.h"

namespace rw {

namespace bullet {
class BodyRecord;
class ColliderRecord;
}  // namespace bullet
class Collider;
class RigidBody;
class Scene;
class SceneObject;

// The physics of one scene (Bullet behind it), made by `scene.System<PhysicsWorld>()`, which colliders and rigid
// bodies do by themselves when they are enabled.
//
// One fixed step (FixedStep, after every FixedUpdate):
//   1. interpolated bodies get their true pose back;
//   2. every collider and body whose transform moved since the last sync (a lift rising, a turntable turning, a
//      kinematic car moved by its follower) takes its new world pose, and changed collider fields are applied;
//   3. Bullet steps once by exactly the fixed step, with the continuous forces added since the last step;
//   4. dynamic bodies write their pose back to their transforms;
//   5. the touching pairs, at the poses the step ended with, are compared with those of the last step, and the
//      enter and exit callbacks go out.
// Animate, once a frame, shows interpolated and extrapolated bodies between steps (see RigidBody::interpolation).
//
// Triggers. A pair counts when one of its colliders is a trigger, at least one belongs to a rigid body (kinematic
// or dynamic), and they do not belong to the same body; it touches when Bullet's contact test finds a point at
// distance <= 0 (real contact of the shapes, not of their bounding boxes). For a pair that starts or stops
// touching, the enabled components on each collider's object and on the object of the rigid body that collider
// belongs to get OnTriggerEnter/OnTriggerExit with the other collider, each component once even when collider and
// body share an object. An exit goes to the same objects as its enter did. Exits come before enters; within each,
// pairs go in the creation order of their colliders, the earlier collider's side first.
//
// A collider that is disabled, deactivated or destroyed while touching gives its exits at once, from its
// disabling step, so a volume never misses the car leaving; components that are disabled or whose objects are
// being destroyed get none. One switched off by a callback in the middle of its own enter gives its exit once
// every component of that side has heard the enter, and none to a side that never heard it. A rigid body that goes
// away turns its colliders static; pairs that no longer count then give their exits at the next step.
class PhysicsWorld final : public SceneSystem {
public:
    // Infinite raycasts end this far from their origin.
    static constexpr float MaxRayLength = 100000.0f;

    explicit PhysicsWorld(Scene& scene);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    Vector3 gravity() const;
    void SetGravity(const Vector3& gravity);

    void FixedStep(float deltaSeconds) override;
    void Animate() override;

    // See Physics::Raycast. Sees every transform as it is now, also those moved since the last step.
    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = Mathf::Infinity,
                 Physics::QueryTriggerInteraction triggers = Physics::QueryTriggerInteraction::Collide);

    // How many qualifying pairs touch as of the last step (tests and benchmarks).
    size_t TouchingPairCount() const;

private:
    friend class Collider;
    friend class RigidBody;

    struct State;

    void AddCollider(Collider& collider);
    // One of the collider's settings changed.
    void ColliderChanged(Collider& collider);
    // `reportExits` is false when the collider is already half gone (its destructor).
    void RemoveCollider(Collider& collider, bool reportExits);
    void AddBody(RigidBody& body);
    void RemoveBody(RigidBody& body);

    // The nearest body in physics at or above the collider's object.
    bullet::BodyRecord* BodyRecordOf(const Collider& collider) const;
    // The same for a moved collider, from what its record remembers of the last lookup where that still holds.
    bullet::BodyRecord* NearestBody(bullet::ColliderRecord& record) const;
    void SyncColliders();
    // `moved`: its transform's version is not the one last synced.
    void SyncCollider(bullet::ColliderRecord& record, bool moved);
    void SyncProxies();
    void ReattachColliders(const RigidBody& under);
    // The records of this world's colliders on and below the object.
    void CollectRecordsBelow(const SceneObject& object, std::vector<bullet::ColliderRecord*>& found) const;
    void ReportTouchingPairs();

    std::unique_ptr<State> _state;
};

}  // namespace rw
