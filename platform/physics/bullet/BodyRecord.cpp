#include "platform/physics/bullet/BodyRecord.h"

#include <algorithm>
#include <cmath>

#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

#include "platform/core/Transform.h"
#include "platform/math/Mathf.h"
#include "platform/physics/bullet/BulletMath.h"
#include "platform/physics/bullet/ColliderRecord.h"

namespace rw::bullet {

namespace {

// Bodies turn a little less freely than in a vacuum, so a tumbling car settles.
constexpr float AngularDamping = 0.05f;
// A body without solid colliders still needs some inertia: that of a ball half a unit across.
constexpr float ShapelessInertiaPerKilogram = 0.1f;
// Swept motion starts once a step moves the body more than this share of its thinnest extent, and sweeps a ball
// of this share of it.
constexpr float CcdThresholdShare = 0.5f;
constexpr float CcdSweptSphereShare = 0.4f;
// The colliders of the game's largest mechanism.
constexpr size_t ExpectedColliders = 8;

DynamicsWorld::BodyKind KindOf(const RigidBody& body) {
    return body.isKinematic() ? DynamicsWorld::BodyKind::Kinematic : DynamicsWorld::BodyKind::Dynamic;
}

}  // namespace

BodyRecord::BodyRecord(RigidBody& component, DynamicsWorld& world, Moves& moves)
    : _component(component),
      _order(component.creationOrder()),
      _world(world),
      _moves(moves),
      _compound(std::make_unique<btCompoundShape>(false)) {
    // A body takes its colliders one at a time as its object comes in; room for a mechanism's few up front spares
    // the lists growing step by step at every restart.
    _colliders.reserve(ExpectedColliders);
    _solids.reserve(ExpectedColliders);
    component.transform().AddWatcher(*this);
    btRigidBody::btRigidBodyConstructionInfo info(component.mass(), nullptr, _compound.get(),
                                                  btVector3(1.0f, 1.0f, 1.0f) * ShapelessInertiaPerKilogram);
    info.m_angularDamping = AngularDamping;
    _body = std::make_unique<btRigidBody>(info);
    _body->setUserPointer(this);
    const btTransform pose = FramePose();
    _body->setWorldTransform(pose);
    _body->setInterpolationWorldTransform(pose);
    _kind = KindOf(component);
    _truePosition = _previousPosition = component.transform().position();
    _trueRotation = _previousRotation = component.transform().rotation();
    _syncedVersion = component.transform().version();
    ApplySettings();
    if (isDynamic()) {
        _body->setLinearVelocity(ToBullet(component._velocity));
        _body->setAngularVelocity(ToBullet(component._angularVelocity));
    }
}

BodyRecord::~BodyRecord() {
    _component.transform().RemoveWatcher(*this);
    _moves.Forget(*this);
    if (_inWorld) {
        _world.RemoveBody(*_body);
    }
}

btTransform BodyRecord::FramePose() const {
    const Transform& transform = _component.transform();
    return ToBullet(transform.position(), transform.rotation());
}

void BodyRecord::Attach(ColliderRecord& collider) {
    _colliders.push_back(&collider);
    if (!collider.isTrigger()) {
        RebuildShape();
    }
}

void BodyRecord::Detach(ColliderRecord& collider) {
    std::erase(_colliders, &collider);
    if (!collider.isTrigger()) {
        RebuildShape();
    }
}

btTransform BodyRecord::ObjectPose() const {
    return (isDynamic() && TransformIsOurs()) ? ToBullet(_truePosition, _trueRotation) : FramePose();
}

bool BodyRecord::HoldsShapesOf(const std::vector<const ColliderRecord*>& solids) const {
    const btCollisionShape* shape = _body->getCollisionShape();
    if (solids.size() == 1) {
        return shape == solids.front()->bulletShape();
    }
    if (shape != _compound.get() || _compound->getNumChildShapes() != static_cast<int>(solids.size())) {
        return false;
    }
    for (size_t index = 0; index < solids.size(); ++index) {
        if (_compound->getChildShape(static_cast<int>(index)) != solids[index]->bulletShape()) {
            return false;
        }
    }
    return true;
}

void BodyRecord::RebuildShape() {
    const btTransform objectPose = ObjectPose();
    std::vector<const ColliderRecord*>& solids = _solids;
    solids.clear();
    for (const ColliderRecord* collider : _colliders) {
        if (!collider->isTrigger()) {
            solids.push_back(collider);
        }
    }
    // Bullet's world wants a body out while its shape changes; one waiting outside is left where it is for
    // ApplySettings.
    if (_inWorld && !_world.Waiting(*_body)) {
        _world.RemoveBody(*_body);
        _inWorld = false;
    }
    if (HoldsShapesOf(solids)) {
        // The same shapes at new poses (a bridge's leaves turning, every step of their motion): the shape is
        // brought up to date where it is.
        if (solids.size() == 1) {
            _shapeOffset = solids.front()->poseInBody();
        } else {
            for (size_t index = 0; index < solids.size(); ++index) {
                _compound->updateChildTransform(static_cast<int>(index), solids[index]->poseInBody(), false);
            }
            _compound->recalculateLocalAabb();
        }
    } else {
        // The compound is emptied and filled again where it is: a level's bodies take their colliders one by one as
        // it comes in, and each of them made a new compound.
        for (int index = _compound->getNumChildShapes() - 1; index >= 0; --index) {
            _compound->removeChildShapeByIndex(index);
        }
        if (solids.size() == 1) {
            _shapeOffset = solids.front()->poseInBody();
            _body->setCollisionShape(solids.front()->bulletShape());
        } else {
            for (const ColliderRecord* solid : solids) {
                _compound->addChildShape(solid->poseInBody(), solid->bulletShape());
            }
            _shapeOffset = btTransform::getIdentity();
            _body->setCollisionShape(_compound.get());
        }
        // Adding grows the box the compound had; worked out afresh it is a new compound's.
        _compound->recalculateLocalAabb();
    }
    const btTransform pose = objectPose * _shapeOffset;
    _body->setWorldTransform(pose);
    _body->setInterpolationWorldTransform(pose);
    ApplySettings();
}

btVector3 BodyRecord::LocalInertia(float mass) const {
    const btCollisionShape* shape = _body ? _body->getCollisionShape() : nullptr;
    if (shape == nullptr || (shape == _compound.get() && _compound->getNumChildShapes() == 0)) {
        return btVector3(1.0f, 1.0f, 1.0f) * (ShapelessInertiaPerKilogram * mass);
    }
    btVector3 inertia(0.0f, 0.0f, 0.0f);
    shape->calculateLocalInertia(mass, inertia);
    return inertia;
}

void BodyRecord::ApplySettings() {
    const DynamicsWorld::BodyKind kind = KindOf(_component);
    // A kinematic body that stays kinematic while it waits out of Bullet's world (a bridge whose leaves turn) only
    // goes to the back of the queue, as leaving and joining again would put it.
    const bool rejoin = _inWorld && kind == DynamicsWorld::BodyKind::Kinematic &&
                        _kind == DynamicsWorld::BodyKind::Kinematic && _world.Waiting(*_body);
    if (_inWorld && !rejoin) {
        _world.RemoveBody(*_body);
        _inWorld = false;
    }
    const int flags =
        _body->getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
    if (kind == DynamicsWorld::BodyKind::Kinematic) {
        _body->setMassProps(0.0f, btVector3(0.0f, 0.0f, 0.0f));
        // Bullet marks massless bodies static, and static bodies get no velocity from their moves.
        _body->setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
    } else {
        _body->setMassProps(_component.mass(), LocalInertia(_component.mass()));
        _body->setCollisionFlags(flags);
        if (_kind == DynamicsWorld::BodyKind::Kinematic) {
            // Released from the game's hand: the body starts at rest where it stands.
            _body->setLinearVelocity(btVector3(0.0f, 0.0f, 0.0f));
            _body->setAngularVelocity(btVector3(0.0f, 0.0f, 0.0f));
            _truePosition = _previousPosition = _component.transform().position();
            _trueRotation = _previousRotation = _component.transform().rotation();
        }
    }
    _body->updateInertiaTensor();
    int bodyFlags = _body->getFlags();
    bodyFlags =
        _component.useGravity() ? (bodyFlags & ~BT_DISABLE_WORLD_GRAVITY) : (bodyFlags | BT_DISABLE_WORLD_GRAVITY);
    _body->setFlags(bodyFlags);
    ApplyContinuousCollisionDetection();
    _kind = kind;
    if (rejoin) {
        _world.RejoinKinematic(*_body);
    } else {
        _world.AddBody(*_body, kind);
    }
    _inWorld = true;
    if (!_component.useGravity()) {
        _body->setGravity(btVector3(0.0f, 0.0f, 0.0f));
    }
    _body->forceActivationState(DISABLE_DEACTIVATION);
}

void BodyRecord::ApplyContinuousCollisionDetection() {
    const bool continuous = _component.collisionDetection() != RigidBody::CollisionDetection::Discrete;
    const btCollisionShape* shape = _body->getCollisionShape();
    if (!continuous || !shape->isConvex()) {
        _body->setCcdMotionThreshold(0.0f);
        _body->setCcdSweptSphereRadius(0.0f);
        return;
    }
    btVector3 minimum;
    btVector3 maximum;
    shape->getAabb(btTransform::getIdentity(), minimum, maximum);
    const btVector3 extent = maximum - minimum;
    const float thinnest = std::min({extent.x(), extent.y(), extent.z()});
    _body->setCcdMotionThreshold(CcdThresholdShare * thinnest);
    _body->setCcdSweptSphereRadius(CcdSweptSphereShare * thinnest);
}

bool BodyRecord::TransformIsOurs() const {
    const uint64_t version = _component.transform().version();
    return version == _syncedVersion || (_showing && version == _shownVersion);
}

void BodyRecord::RestoreTruePose() {
    if (!_showing) {
        return;
    }
    _showing = false;
    Transform& transform = _component.transform();
    if (transform.version() != _shownVersion) {
        return;  // moved by hand since: that pose wins
    }
    transform.SetPositionAndRotation(_truePosition, _trueRotation);
    _syncedVersion = transform.version();
}

void BodyRecord::SyncFromTransform() {
    const Transform& transform = _component.transform();
    if (transform.version() == _syncedVersion) {
        return;
    }
    _syncedVersion = transform.version();
    const btTransform pose = FramePose() * _shapeOffset;
    _body->setWorldTransform(pose);
    if (!isDynamic()) {
        _world.KinematicMoved(*_body);
    } else {
        // A teleport: no interpolation across it, velocity kept.
        _body->setInterpolationWorldTransform(pose);
        _truePosition = _previousPosition = transform.position();
        _trueRotation = _previousRotation = transform.rotation();
    }
}

void BodyRecord::ApplyPendingForce() {
    Vector3& force = _component._pendingForce;
    if (force == Vector3::Zero()) {
        return;
    }
    if (isDynamic()) {
        _body->applyCentralForce(ToBullet(force));
    }
    force = Vector3::Zero();
}

void BodyRecord::WriteBack() {
    if (!isDynamic()) {
        return;
    }
    const btTransform pose = _body->getWorldTransform() * _shapeOffset.inverse();
    _previousPosition = _truePosition;
    _previousRotation = _trueRotation;
    _truePosition = FromBullet(pose.getOrigin());
    _trueRotation = FromBullet(pose.getRotation()).Normalized();
    Transform& transform = _component.transform();
    transform.SetPositionAndRotation(_truePosition, _trueRotation);
    _syncedVersion = transform.version();
    _showing = false;
}

void BodyRecord::ShowBetweenSteps(float alpha, float stepSeconds) {
    const RigidBody::Interpolation mode = _component.interpolation();
    if (!isDynamic() || mode == RigidBody::Interpolation::None || !TransformIsOurs()) {
        return;
    }
    Vector3 position;
    Quaternion rotation;
    if (mode == RigidBody::Interpolation::Interpolate) {
        position = Vector3::LerpUnclamped(_previousPosition, _truePosition, alpha);
        rotation = Quaternion::Slerp(_previousRotation, _trueRotation, alpha);
    } else {
        const float ahead = alpha * stepSeconds;
        const Vector3 spin = angularVelocity();
        position = _truePosition + linearVelocity() * ahead;
        rotation = Quaternion::AngleAxis(spin.Magnitude() * ahead * Mathf::Rad2Deg, spin) * _trueRotation;
    }
    Transform& transform = _component.transform();
    transform.SetPositionAndRotation(position, rotation);
    _shownVersion = transform.version();
    _showing = true;
}

Vector3 BodyRecord::position() const {
    return (isDynamic() && TransformIsOurs()) ? _truePosition : _component.transform().position();
}

Quaternion BodyRecord::rotation() const {
    return (isDynamic() && TransformIsOurs()) ? _trueRotation : _component.transform().rotation();
}

Vector3 BodyRecord::linearVelocity() const {
    return FromBullet(_body->getLinearVelocity());
}

void BodyRecord::SetLinearVelocity(const Vector3& velocity) {
    _body->setLinearVelocity(ToBullet(velocity));
}

Vector3 BodyRecord::angularVelocity() const {
    return FromBullet(_body->getAngularVelocity());
}

void BodyRecord::SetAngularVelocity(const Vector3& velocity) {
    _body->setAngularVelocity(ToBullet(velocity));
}

}  // namespace rw::bullet
