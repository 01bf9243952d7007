#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <variant>

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>
#include <LinearMath/btTransform.h>

#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/bullet/MovedRecords.h"

namespace rw {
class SceneObject;
}  // namespace rw

namespace rw::bullet {

class BodyRecord;
struct ColliderMoves;
class DynamicsWorld;
class QueryWorld;

// The Bullet side of one enabled collider: its shape, its proxy in the query world, and either its place in its
// body's compound shape or, for a solid collider without a body, a static object in the dynamics world. It
// watches its collider's transform and goes on the world's lists of moved records when that moves.
class ColliderRecord final : public Transform::Watcher {
public:
    ColliderRecord(Collider& collider, QueryWorld& query, DynamicsWorld& dynamics, ColliderMoves& moves);
    ~ColliderRecord();
    ColliderRecord(const ColliderRecord&) = delete;
    ColliderRecord& operator=(const ColliderRecord&) = delete;

    // Room for any Bullet shape a collider makes.
    using ShapeStorage = std::variant<std::monostate, btBoxShape, btSphereShape>;
    // Builds the Bullet shape for a collider shape, margin included, in `storage`, in place of the one before.
    static btCollisionShape& BuildShape(const Collider::Shape& shape, ShapeStorage& storage);

    Collider& collider() const { return _collider; }
    // The collider's creation order, kept here: sorting the moved records by it reads no collider.
    uint64_t order() const { return _order; }
    // The collider's transform, looked up once: the per-step scan over every collider reads it.
    const Transform& transform() const { return _transform; }
    BodyRecord* body() const { return _body; }
    const Collider::Shape& shape() const { return _shape; }
    bool isTrigger() const { return _isTrigger; }
    // The collider's `center` the objects were built with.
    const Vector3& center() const { return _center; }
    btCollisionShape* bulletShape() const { return _bulletShape; }
    // The collider's pose in its body's frame (valid while it has a body).
    const btTransform& poseInBody() const { return _poseInBody; }
    // The world scale the shape was last built for.
    const Vector3& worldScale() const { return _worldScale; }
    // The collider's shape fields (Collider::ShapeFields) the shape was last worked out from.
    const Vector3& shapeFields() const { return _shapeFields; }
    void SetShapeFields(const Vector3& fields) { _shapeFields = fields; }

    // Builds everything anew for this shape, trigger flag and body (nullptr: static), leaving the old body first.
    void Rebuild(const Collider::Shape& shape, bool isTrigger, const Vector3& worldScale, BodyRecord* body);
    // The transform moved: the static object follows, or the pose in the body is refreshed. True when that pose
    // really changed for a solid collider: its body's shape is then to be rebuilt (BodyRecord::RebuildShape).
    [[nodiscard]] bool SyncDynamics();
    // Puts the query proxy at the collider's present pose.
    void SyncProxy();

    // Transform versions last pushed to each side.
    uint64_t dynamicsVersion() const { return _dynamicsVersion; }
    uint64_t proxyVersion() const { return _proxyVersion; }

    void WorldPoseChanged() override;

    // Places on the moved lists (see MovedRecords).
    size_t dynamicsSlot = static_cast<size_t>(-1);
    size_t proxySlot = static_cast<size_t>(-1);

    // The nearest body at or above the collider as last looked up by the world: still the one while no body has
    // come or gone in the world since (`bodiesVersion`, 0: not looked up) and the objects from the collider's up
    // to that body's (or to the root, without one) are the same.
    struct BodyLookup {
        static constexpr size_t MaxDepth = 8;
        uint64_t bodiesVersion = 0;
        std::array<const SceneObject*, MaxDepth> chain{};
        size_t depth = 0;
        BodyRecord* body = nullptr;
    };
    BodyLookup bodyLookup;

private:
    void Leave();
    btTransform WorldPose() const;
    btTransform PoseInBody(const btTransform& worldPose) const;

    Collider& _collider;
    uint64_t _order;
    const Transform& _transform;
    QueryWorld& _query;
    DynamicsWorld& _dynamics;
    ColliderMoves& _moves;
    BodyRecord* _body = nullptr;
    Collider::Shape _shape;
    bool _isTrigger = false;
    Vector3 _center;
    Vector3 _worldScale = Vector3::One();
    Vector3 _shapeFields;
    btTransform _poseInBody = btTransform::getIdentity();
    // The shape, the query proxy and a static collider's object in the dynamics world live in the record itself: a
    // level has thousands of colliders, and each was four more small blocks scattered over the heap, walked again
    // at every restart.
    ShapeStorage _shapeStorage;
    btCollisionShape* _bulletShape = nullptr;
    btCollisionObject _proxy;
    std::optional<btCollisionObject> _static;
    bool _inQuery = false;
    uint64_t _dynamicsVersion = 0;
    uint64_t _proxyVersion = 0;
};

// The collider records whose transforms moved: those the dynamics side and the query side still have to see.
struct ColliderMoves {
    MovedRecords<ColliderRecord, &ColliderRecord::dynamicsSlot> dynamics;
    MovedRecords<ColliderRecord, &ColliderRecord::proxySlot> proxies;
};

}  // namespace rw::bullet
