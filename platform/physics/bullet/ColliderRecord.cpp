/*
 * Keeps one collider's Bullet objects in step with its transform. A transform change only puts the
 * record on two lists of moves; SyncDynamics and SyncProxy later do the work, each for its own
 * side and with its own version number. Rebuild is the one way in: it takes the record out of
 * everything through Leave, builds the shape, then joins the query world and either a body or the
 * static objects. The shape and both collision objects live inside the record, so Leave must run
 * before any of them is replaced or destroyed.
 */
#include "platform/physics/bullet/ColliderRecord.h"

#include <algorithm>

#include "platform/core/Transform.h"
#include "platform/physics/bullet/BodyRecord.h"
#include "platform/physics/bullet/BulletMath.h"
#include "platform/physics/bullet/DynamicsWorld.h"
#include "platform/physics/bullet/QueryWorld.h"

namespace rw::bullet {

namespace {

// Bullet's usual margin; a thinner box gets a smaller one so that the margin never eats into its true extent.
constexpr float BoxMargin = 0.04f;
// Poses of a collider in its body closer than this are the same pose; recomputing one from moved transforms
// differs by rounding only.
constexpr float SamePoseTolerance = 1e-5f;

}  // namespace

// Emplacing destroys the shape `storage` held, so nothing may still use that one. With a smallest
// half extent of 0.02 the box margin is 0.01; with 0.5 it stays 0.04.
btCollisionShape& ColliderRecord::BuildShape(const Collider::Shape& shape, ShapeStorage& storage) {
    if (shape.kind == Collider::Shape::Kind::Sphere) {
        return storage.emplace<btSphereShape>(shape.radius);
    }
    btBoxShape& box = storage.emplace<btBoxShape>(ToBullet(shape.halfExtents));
    const float thinnest = std::min({shape.halfExtents.x, shape.halfExtents.y, shape.halfExtents.z});
    box.setMargin(std::min(BoxMargin, 0.5f * thinnest));
    return box;
}

namespace {

bool SamePose(const btTransform& a, const btTransform& b) {
    if ((a.getOrigin() - b.getOrigin()).length2() > SamePoseTolerance * SamePoseTolerance) {
        return false;
    }
    for (int row = 0; row < 3; ++row) {
        const btVector3 difference = (a.getBasis()[row] - b.getBasis()[row]).absolute();
        if (difference.x() > SamePoseTolerance || difference.y() > SamePoseTolerance ||
            difference.z() > SamePoseTolerance) {
            return false;
        }
    }
    return true;
}

}  // namespace

ColliderRecord::ColliderRecord(Collider& collider, QueryWorld& query, DynamicsWorld& dynamics, ColliderMoves& moves)
    : _collider(collider),
      _order(collider.creationOrder()),
      _transform(collider.transform()),
      _query(query),
      _dynamics(dynamics),
      _moves(moves) {
    _proxy.setUserPointer(this);
    collider.transform().AddWatcher(*this);
}

// Watching ends first, so no later move can put the dying record back on the lists it is then
// taken off.
ColliderRecord::~ColliderRecord() {
    collider().transform().RemoveWatcher(*this);
    _moves.dynamics.Forget(*this);
    _moves.proxies.Forget(*this);
    Leave();
}

void ColliderRecord::WorldPoseChanged() {
    _moves.dynamics.Push(*this);
    _moves.proxies.Push(*this);
}

void ColliderRecord::Leave() {
    // `_body` is cleared before the call, so body() already reads null while Detach runs.
    if (BodyRecord* body = _body) {
        _body = nullptr;
        body->Detach(*this);
    }
    if (_static) {
        _dynamics.RemoveStatic(*_static);
        _static.reset();
    }
    if (_inQuery) {
        _query.Remove(_proxy);
        _inQuery = false;
    }
}

void ColliderRecord::Rebuild(const Collider::Shape& shape, bool isTrigger, const Vector3& worldScale,
                             BodyRecord* body) {
    Leave();
    _shape = shape;
    _isTrigger = isTrigger;
    _center = _collider.center();
    _worldScale = worldScale;
    _bulletShape = &BuildShape(shape, _shapeStorage);
    const btTransform pose = WorldPose();
    _proxy.setCollisionShape(_bulletShape);
    _proxy.setWorldTransform(pose);
    _query.Add(_proxy, isTrigger, body != nullptr);
    _inQuery = true;
    // PoseInBody reads `_body`, so it is set before the pose is worked out, and Attach comes last,
    // when the pose is ready. A trigger without a body takes neither branch and exists in the
    // query world only.
    _body = body;
    if (body != nullptr) {
        _poseInBody = PoseInBody(pose);
        body->Attach(*this);
    } else if (!isTrigger) {
        _static.emplace();
        _static->setCollisionShape(_bulletShape);
        _static->setWorldTransform(pose);
        _static->setUserPointer(this);
        _dynamics.AddStatic(*_static);
    }
    _dynamicsVersion = _transform.version();
    _proxyVersion = _dynamicsVersion;
}

bool ColliderRecord::SyncDynamics() {
    _dynamicsVersion = _transform.version();
    const btTransform pose = WorldPose();
    if (_static) {
        // A transform touched without really moving costs the broadphase nothing.
        if (!(pose == _static->getWorldTransform())) {
            _static->setWorldTransform(pose);
            _dynamics.StaticMoved(*_static);
        }
        return false;
    }
    if (_body == nullptr) {
        return false;
    }
    const btTransform inBody = PoseInBody(pose);
    // A pose within the tolerance is not stored, so slow drift adds up against the last stored
    // pose until it counts as a change.
    if (SamePose(inBody, _poseInBody)) {
        return false;
    }
    _poseInBody = inBody;
    // A trigger's pose is refreshed too, but never asks for a rebuild of the body's shape.
    return !_isTrigger;
}

void ColliderRecord::SyncProxy() {
    _proxyVersion = _transform.version();
    const btTransform pose = WorldPose();
    // A transform touched without really moving leaves the proxy, its bounds and its pairs' answers as they are.
    if (pose == _proxy.getWorldTransform()) {
        return;
    }
    _proxy.setWorldTransform(pose);
    _query.Moved(_proxy);
}

btTransform ColliderRecord::WorldPose() const {
    return ToBullet(_transform.TransformPoint(_collider.center()), _transform.rotation());
}

// Needs a body. With an unrotated frame at (10, 0, 0), a world position of (12, 1, 0) becomes (2,
// 1, 0).
btTransform ColliderRecord::PoseInBody(const btTransform& worldPose) const {
    return _body->FramePose().inverseTimes(worldPose);
}

}  // namespace rw::bullet
