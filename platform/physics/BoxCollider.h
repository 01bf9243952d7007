#pragma once

#include "platform/physics/Collider.h"

namespace rw {

// A box around `center`, aligned with its object's axes: car bodies, road-piece border volumes, mechanism entry
// volumes, finish lines.
class BoxCollider : public Collider {
public:
    // Full edge lengths in the object's own space. A negative or non-finite size is reported once and taken as
    // its absolute value (non-finite: 1).
    Vector3 size = Vector3::One();

    Shape ShapeAtScale(const Vector3& worldScale) const override;
    Vector3 ShapeFields() const override { return size; }

private:
    mutable bool _reportedBadSize = false;
};

}  // namespace rw
