/*
 * Turns the box's edge lengths into the half extents physics builds from. SetSize stores the value
 * unchecked, and ShapeAtScale repairs bad lengths on each call, so size() still returns what was
 * set.
 */
#include "platform/physics/BoxCollider.h"

#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/PhysicsText.h"
#include "platform/reflect/Reflect.h"

namespace rw {

RW_REFLECT(BoxCollider) {
    Base<Collider>();
    Property("size", &BoxCollider::size, &BoxCollider::SetSize);
}

void BoxCollider::SetSize(const Vector3& size) {
    _size = size;
    SettingsChanged();
}

namespace {

// Only ever raises the flag, so one flag can gather all three axes.
float Usable(float length, bool& bad) {
    if (!std::isfinite(length)) {
        bad = true;
        return 1.0f;
    }
    if (length < 0.0f) {
        bad = true;
        return -length;
    }
    return length;
}

}  // namespace

Collider::Shape BoxCollider::ShapeAtScale(const Vector3& worldScale) const {
    bool bad = false;
    const Vector3 usable(Usable(_size.x, bad), Usable(_size.y, bad), Usable(_size.z, bad));
    if (bad && !_reportedBadSize) {
        Log::Error("BoxCollider on '" + gameObject().Path() + "': size " + physics_text::Vector(_size) +
                   " must be finite and not negative; using " + physics_text::Vector(usable) + ".");
    }
    // A good size clears this, so the next bad one is reported again.
    _reportedBadSize = bad;
    Shape shape;
    shape.kind = Shape::Kind::Box;
    // Size 2 at scale -3 gives 6, halved to 3.
    shape.halfExtents = Vector3(std::fabs(usable.x * worldScale.x), std::fabs(usable.y * worldScale.y),
                                std::fabs(usable.z * worldScale.z)) *
                        0.5f;
    return shape;
}

}  // namespace rw
