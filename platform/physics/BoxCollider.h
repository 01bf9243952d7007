#pragma once

#include "platform/physics/Collider.h"

namespace rw {

// A box around `center`, aligned with its object's axes: car bodies, road-piece border volumes, mechanism entry
// volumes, finish lines.
class BoxCollider : public Collider {
public:
    // Full edge lengths in the object's own space. A negative or non-finite size is reported once and taken as
    // its absolute value (non-finite: 1).
    const Vector3& size() const { return _size; }
    void SetSize(const Vector3& size);

    Shape ShapeAtScale(const Vector3& worldScale) const override;
    Vector3 ShapeFields() const override { return _size; }

private:
    Vector3 _size = Vector3::One();
    mutable bool _reportedBadSize = false;
};

}  // namespace rw
