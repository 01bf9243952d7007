#pragma once

#include <cstdint>

#include "platform/core/Component.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace rw {

namespace bullet {
class BodyRecord;
}
class PhysicsWorld;

// A body that physics moves (dynamic) or that the game moves and physics follows (kinematic). Its shape is made
// of the solid colliders that belong to it (those at or below its object with no nearer rigid body). With one
// solid collider, the usual case (a car's box), it turns about that collider's middle; with several, about its
// object's origin. Settings can be changed at any time, also while the body is outside the scene.
//
// A dynamic body writes its pose back to the transform after every physics step; moving its transform by hand
// teleports it at the next step and keeps its velocity. A kinematic body is where its transform is: the
// transform is the truth, physics follows it at the next step and works out the body's velocity from the move.
// Bodies never fall asleep.
class RigidBody : public Component {
public:
    enum class ForceMode : int32_t { Force = 0, Impulse = 1, VelocityChange = 2, Acceleration = 5 };
    enum class Interpolation : int32_t { None = 0, Interpolate = 1, Extrapolate = 2 };
    enum class CollisionDetection : int32_t {
        Discrete = 0,
        Continuous = 1,
        ContinuousDynamic = 2,
        ContinuousSpeculative = 3
    };

    ~RigidBody() override;

    // Kilograms; 1 by default. Zero, negative or non-finite masses are refused with an error (the mass stays).
    float mass() const { return _mass; }
    void SetMass(float mass);
    bool useGravity() const { return _useGravity; }
    void SetUseGravity(bool useGravity);
    bool isKinematic() const { return _kinematic; }
    // Released from kinematic to dynamic, a body starts at rest: gravity, collisions and forces move it from there.
    void SetKinematic(bool kinematic);
    // Dynamic bodies only. Interpolate shows, in frames between physics steps, the pose between the last two steps
    // (a step behind, but smooth); Extrapolate shows the last pose carried on by the body's velocity. Only the
    // transform shows it: position() and rotation() stay the true pose, and the true pose is put back before the
    // next step, so interpolation never changes how a body moves.
    Interpolation interpolation() const { return _interpolation; }
    void SetInterpolation(Interpolation interpolation);
    // Every continuous mode sweeps the body between steps (Bullet's CCD, with a motion threshold and swept sphere
    // from the size of its shape), so a fast body cannot pass through a thin solid collider. Bullet sweeps only
    // single shapes: a body of several solid colliders steps discretely whatever this says.
    CollisionDetection collisionDetection() const { return _collisionDetection; }
    void SetCollisionDetection(CollisionDetection mode);

    // World units per second, of the point the body turns about. Setting it on a kinematic body does nothing;
    // there it reads the speed of the last move.
    Vector3 velocity() const;
    void SetVelocity(const Vector3& velocity);
    // Radians per second about each world axis.
    Vector3 angularVelocity() const;
    void SetAngularVelocity(const Vector3& angularVelocity);

    // Force and Acceleration act as a continuous force during the next physics step only (velocity change
    // force / mass * step, or acceleration * step); Impulse and VelocityChange change the velocity at once.
    // Kinematic bodies ignore forces.
    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);

    // The transform goes there at once (a dynamic body is teleported); a kinematic body follows in the next step
    // and gets the velocity of that move.
    void MovePosition(const Vector3& worldPosition);
    void MoveRotation(const Quaternion& worldRotation);

    // The body's true pose in the world: for a dynamic body the result of the last step (not the interpolated
    // pose its transform may show), for a kinematic body its transform's.
    Vector3 position() const;
    Quaternion rotation() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    friend class bullet::BodyRecord;

    float _mass = 1.0f;
    bool _useGravity = true;
    bool _kinematic = false;
    Interpolation _interpolation = Interpolation::None;
    CollisionDetection _collisionDetection = CollisionDetection::Discrete;
    // Kept here while the body is outside the physics world, and handed over when it enters.
    Vector3 _velocity;
    Vector3 _angularVelocity;
    // The continuous force for the next step.
    Vector3 _pendingForce;
    // Set while the body is in its scene's physics.
    PhysicsWorld* _world = nullptr;
    bullet::BodyRecord* _record = nullptr;
};

}  // namespace rw
