#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <LinearMath/btTransform.h>

#include "platform/core/Transform.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/bullet/DynamicsWorld.h"
#include "platform/physics/bullet/MovedRecords.h"

class btCompoundShape;
class btRigidBody;

namespace rw::bullet {

class ColliderRecord;

// The Bullet side of one enabled RigidBody: a btRigidBody shaped by the body's solid colliders, the true pose of
// the last step, and the pose shown between steps.
//
// A body with one solid collider takes that collider's shape as it is, with Bullet's body frame on the collider
// (so it turns about the collider's middle, and Bullet's CCD, which sweeps only convex shapes, works for it). A
// body of several solid colliders gets a compound shape in its object's frame and steps discretely.
//
// It watches its object's transform and goes on the world's list of moved bodies when that moves.
class BodyRecord final : public Transform::Watcher {
public:
    // Its place on the moved list (see MovedRecords).
    size_t movedSlot = static_cast<size_t>(-1);
    // Its place on the list of shapes waiting to be rebuilt (see PendingShapes).
    static constexpr size_t NotPending = static_cast<size_t>(-1);
    size_t pendingSlot = NotPending;
    using Moves = MovedRecords<BodyRecord, &BodyRecord::movedSlot>;

    BodyRecord(RigidBody& component, DynamicsWorld& world, Moves& moves);
    ~BodyRecord();
    BodyRecord(const BodyRecord&) = delete;
    BodyRecord& operator=(const BodyRecord&) = delete;

    RigidBody& component() const { return _component; }
    uint64_t order() const { return _order; }
    bool isDynamic() const { return _kind == DynamicsWorld::BodyKind::Dynamic; }
    // Every collider that belongs to the body, triggers included.
    const std::vector<ColliderRecord*>& colliders() const { return _colliders; }
    // The body's frame as its transform has it: position and rotation, no scale.
    btTransform FramePose() const;

    void Attach(ColliderRecord& collider);
    void Detach(ColliderRecord& collider);
    // The solid colliders or their poses changed.
    void RebuildShape();
    // Re-enters the dynamics world with the component's kind, mass, gravity and collision detection.
    void ApplySettings();

    // Before a step: the pose shown between steps goes, a transform moved since the last sync is taken over, and
    // the continuous force is handed to Bullet.
    void RestoreTruePose();
    void SyncFromTransform();
    void ApplyPendingForce();
    // After a step: a dynamic body's new pose goes to its transform.
    void WriteBack();
    // Between steps: `alpha` is how far game time has run past the last step, in steps.
    void ShowBetweenSteps(float alpha, float stepSeconds);
    // A pose shown between steps that the next step has to take back.
    bool showing() const { return _showing; }

    Vector3 position() const;
    Quaternion rotation() const;
    Vector3 linearVelocity() const;
    void SetLinearVelocity(const Vector3& velocity);
    Vector3 angularVelocity() const;
    void SetAngularVelocity(const Vector3& velocity);

    void WorldPoseChanged() override { _moves.Push(*this); }

private:
    // The body's Bullet shape is made of exactly these solids' shapes, in this order.
    bool HoldsShapesOf(const std::vector<const ColliderRecord*>& solids) const;
    bool TransformIsOurs() const;
    // The object's pose as physics has it: the true pose, unless the transform was moved by hand since.
    btTransform ObjectPose() const;
    btVector3 LocalInertia(float mass) const;
    void ApplyContinuousCollisionDetection();

    RigidBody& _component;
    uint64_t _order;
    DynamicsWorld& _world;
    Moves& _moves;
    std::vector<ColliderRecord*> _colliders;
    // The solid ones among them, worked out at each rebuild: kept for its room, as a moving mechanism's bodies are
    // rebuilt every step.
    std::vector<const ColliderRecord*> _solids;
    std::unique_ptr<btCompoundShape> _compound;
    std::unique_ptr<btRigidBody> _body;
    // Bullet's body frame in the object's frame: the single collider's pose, or identity.
    btTransform _shapeOffset = btTransform::getIdentity();
    DynamicsWorld::BodyKind _kind = DynamicsWorld::BodyKind::Dynamic;
    bool _inWorld = false;
    uint64_t _syncedVersion = 0;
    Vector3 _truePosition;
    Quaternion _trueRotation;
    Vector3 _previousPosition;
    Quaternion _previousRotation;
    bool _showing = false;
    uint64_t _shownVersion = 0;
};

}  // namespace rw::bullet
