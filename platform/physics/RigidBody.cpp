/*
 * Holds a body's settings and velocities in its own fields and passes them to a physics record
 * while the body is in its scene's PhysicsWorld. OnEnable and OnDisable enter and leave that
 * world, and `_record` is null outside it, so setters store the value first and then forward it if
 * there is a record. Velocity and pose getters prefer the record and fall back to the fields or
 * the transform. AddForce either gathers a force for the next step or goes through SetVelocity at
 * once.
 */
#include "platform/physics/RigidBody.h"

#include <cmath>
#include <string>

#include "platform/core/EnumNames.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/PhysicsText.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/bullet/BodyRecord.h"
#include "platform/reflect/Reflect.h"

namespace rw {

RW_REFLECT(RigidBody) {
    Property("mass", &RigidBody::mass, &RigidBody::SetMass);
    Property("useGravity", &RigidBody::useGravity, &RigidBody::SetUseGravity);
    Property("isKinematic", &RigidBody::isKinematic, &RigidBody::SetKinematic);
    Property("interpolation", &RigidBody::interpolation, &RigidBody::SetInterpolation);
    Property("collisionDetection", &RigidBody::collisionDetection, &RigidBody::SetCollisionDetection);
}

namespace {

const EnumRegistration<RigidBody::Interpolation> g_interpolationNames{
    {RigidBody::Interpolation::None, "None"},
    {RigidBody::Interpolation::Interpolate, "Interpolate"},
    {RigidBody::Interpolation::Extrapolate, "Extrapolate"},
};
const EnumRegistration<RigidBody::CollisionDetection> g_collisionDetectionNames{
    {RigidBody::CollisionDetection::Discrete, "Discrete"},
    {RigidBody::CollisionDetection::Continuous, "Continuous"},
    {RigidBody::CollisionDetection::ContinuousDynamic, "ContinuousDynamic"},
    {RigidBody::CollisionDetection::ContinuousSpeculative, "ContinuousSpeculative"},
};
const EnumRegistration<RigidBody::ForceMode> g_forceModeNames{
    {RigidBody::ForceMode::Force, "Force"},
    {RigidBody::ForceMode::Impulse, "Impulse"},
    {RigidBody::ForceMode::VelocityChange, "VelocityChange"},
    {RigidBody::ForceMode::Acceleration, "Acceleration"},
};

// Returns true when the value was refused, so callers can leave directly on it. The error names
// the operation and the object's path.
bool RefuseNonFinite(const RigidBody& body, const char* operation, const Vector3& value) {
    if (physics_text::IsFinite(value)) {
        return false;
    }
    Log::Error(std::string("RigidBody.") + operation + " on '" + body.gameObject().Path() +
               "': " + physics_text::Vector(value) + " is not a finite vector; ignored.");
    return true;
}

}  // namespace

RigidBody::~RigidBody() {
    // Normally gone already, from the disabling step; this is only the safety net.
    if (_world != nullptr) {
        _world->RemoveBody(*this);
    }
}

void RigidBody::OnEnable() {
    if (Scene* owner = scene()) {
        owner->System<PhysicsWorld>().AddBody(*this);
    }
}

void RigidBody::OnDisable() {
    if (_world != nullptr) {
        _world->RemoveBody(*this);
    }
}

void RigidBody::SetMass(float mass) {
    // A NaN passes the `<= 0` test as false, so finiteness has to be tested separately. AddForce
    // divides by the mass and relies on it never being zero.
    if (!std::isfinite(mass) || mass <= 0.0f) {
        Log::Error("RigidBody.SetMass on '" + gameObject().Path() + "': the mass must be a positive number, got " +
                   physics_text::Number(mass) + "; it stays " + physics_text::Number(_mass) + ".");
        return;
    }
    _mass = mass;
    if (_record != nullptr) {
        _record->ApplySettings();
    }
}

void RigidBody::SetUseGravity(bool useGravity) {
    if (_useGravity == useGravity) {
        return;
    }
    _useGravity = useGravity;
    if (_record != nullptr) {
        _record->ApplySettings();
    }
}

void RigidBody::SetKinematic(bool kinematic) {
    if (_kinematic == kinematic) {
        return;
    }
    _kinematic = kinematic;
    // Both velocities and any force gathered for the next step are dropped in either direction of
    // the switch, before the record applies the settings. Without this a released body could start
    // with a push added earlier.
    _velocity = Vector3::Zero();
    _angularVelocity = Vector3::Zero();
    _pendingForce = Vector3::Zero();
    if (_record != nullptr) {
        _record->ApplySettings();
    }
}

void RigidBody::SetInterpolation(Interpolation interpolation) {
    // Only the field changes; unlike the other settings, this one does not make the record apply
    // its settings again.
    _interpolation = interpolation;
}

void RigidBody::SetCollisionDetection(CollisionDetection mode) {
    if (_collisionDetection == mode) {
        return;
    }
    _collisionDetection = mode;
    if (_record != nullptr) {
        _record->ApplySettings();
    }
}

Vector3 RigidBody::velocity() const {
    if (_record != nullptr) {
        return _record->linearVelocity();
    }
    return _velocity;
}

void RigidBody::SetVelocity(const Vector3& velocity) {
    // Kinematic is tested first, so a kinematic body ignores even a non-finite vector without
    // logging an error.
    if (_kinematic || RefuseNonFinite(*this, "SetVelocity", velocity)) {
        return;
    }
    _velocity = velocity;
    if (_record != nullptr) {
        _record->SetLinearVelocity(velocity);
    }
}

Vector3 RigidBody::angularVelocity() const {
    if (_record != nullptr) {
        return _record->angularVelocity();
    }
    return _angularVelocity;
}

void RigidBody::SetAngularVelocity(const Vector3& angularVelocity) {
    if (_kinematic || RefuseNonFinite(*this, "SetAngularVelocity", angularVelocity)) {
        return;
    }
    _angularVelocity = angularVelocity;
    if (_record != nullptr) {
        _record->SetAngularVelocity(angularVelocity);
    }
}

void RigidBody::AddForce(const Vector3& force, ForceMode mode) {
    if (_kinematic || RefuseNonFinite(*this, "AddForce", force)) {
        return;
    }
    switch (mode) {
        case ForceMode::Force:
            // Calls add up: several forces before one step act as their sum.
            _pendingForce += force;
            return;
        case ForceMode::Acceleration:
            // The mass is taken at the moment of the call. With mass 2, an acceleration of (0, 3,
            // 0) adds a force of (0, 6, 0), and a later SetMass does not rescale it.
            _pendingForce += force * _mass;
            return;
        case ForceMode::Impulse:
            // Starts from the current velocity, so repeated impulses build on each other. With
            // mass 4, an impulse of (8, 0, 0) adds (2, 0, 0). SetVelocity checks the sum again, so
            // a result that overflows is refused and the old velocity stays.
            SetVelocity(velocity() + force / _mass);
            return;
        case ForceMode::VelocityChange:
            SetVelocity(velocity() + force);
            return;
    }
    // Reached only by a value outside the enum, such as 3 or 4, which its numbering skips.
    Log::Error("RigidBody.AddForce on '" + gameObject().Path() + "': unknown force mode " +
               std::to_string(static_cast<int32_t>(mode)) + "; ignored.");
}

void RigidBody::MovePosition(const Vector3& worldPosition) {
    if (!RefuseNonFinite(*this, "MovePosition", worldPosition)) {
        // Only the transform is written; the record is not told here.
        transform().SetPosition(worldPosition);
    }
}

void RigidBody::MoveRotation(const Quaternion& worldRotation) {
    transform().SetRotation(worldRotation);
}

Vector3 RigidBody::position() const {
    return _record != nullptr ? _record->position() : transform().position();
}

Quaternion RigidBody::rotation() const {
    return _record != nullptr ? _record->rotation() : transform().rotation();
}

}  // namespace rw
