#pragma once

#include <cstdint>

#include "platform/core/Component.h"
#include "platform/math/Vector3.h"

namespace rw {

namespace bullet {
class ColliderRecord;
}
class PhysicsWorld;
class RigidBody;

// Base of the shapes that take part in physics. A collider belongs to the nearest enabled RigidBody at or above
// its object and moves with it; with none it is a static collider, which still follows its transform (a lift, a
// turning curve) before each physics step. A trigger never pushes anything: it reports contacts through
// OnTriggerEnter/OnTriggerExit (see PhysicsWorld for who gets them). The settings may change at any time; a
// change takes effect at the next physics step or raycast.
class Collider : public Component {
public:
    // The shape as physics builds it: world units, with the object's world scale applied.
    struct Shape {
        enum class Kind : int32_t { Box = 0, Sphere = 1 };
        Kind kind = Kind::Box;
        Vector3 halfExtents;  // boxes
        float radius = 0.0f;  // spheres
        bool operator==(const Shape& other) const = default;
    };

    ~Collider() override;

    bool isTrigger() const { return _isTrigger; }
    void SetTrigger(bool isTrigger);
    // Where the shape sits in the object's own space (scaled with it).
    const Vector3& center() const { return _center; }
    void SetCenter(const Vector3& center);

    // The nearest enabled RigidBody at or above this object; nullptr for a static collider.
    RigidBody* attachedRigidbody() const;
    // The shape's middle in world space: the object's transform applied to `center`.
    Vector3 worldCenter() const;
    Shape WorldShape() const;
    // The shape this collider has on an object of that world scale (negative scales mirror, and count as their
    // size).
    virtual Shape ShapeAtScale(const Vector3& worldScale) const = 0;
    // The fields ShapeAtScale reads, as one value: while they and the scale stay, so does the shape.
    virtual Vector3 ShapeFields() const = 0;

protected:
    Collider() = default;

    void OnEnable() override;
    void OnDisable() override;
    // A setting that shapes the collider changed: physics looks at it again at the next step or raycast.
    void SettingsChanged();

private:
    friend class PhysicsWorld;

    // Set while the collider is in its scene's physics.
    PhysicsWorld* _world = nullptr;
    bullet::ColliderRecord* _record = nullptr;
    bool _isTrigger = false;
    Vector3 _center = Vector3::Zero();
};

}  // namespace rw
