#pragma once

#include "platform/physics/Collider.h"

namespace rw {

// A ball around `center`: coins, keys, tappable items. A scaled object scales the radius by its largest axis,
// so the ball always covers the object.
class SphereCollider : public Collider {
public:
    // A negative or non-finite radius is reported once and taken as its absolute value (non-finite: 0.5).
    float radius() const { return _radius; }
    void SetRadius(float radius);

    Shape ShapeAtScale(const Vector3& worldScale) const override;
    Vector3 ShapeFields() const override { return Vector3(_radius, 0.0f, 0.0f); }

private:
    float _radius = 0.5f;
    mutable bool _reportedBadRadius = false;
};

}  // namespace rw
