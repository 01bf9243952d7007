#include "platform/physics/BoxCollider.h"

#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/PhysicsText.h"
#include "platform/reflect/Reflect.h"

namespace rw {

RW_REFLECT(BoxCollider) {
    Base<Collider>();
    Field("size", &BoxCollider::size);
}

namespace {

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
    const Vector3 usable(Usable(size.x, bad), Usable(size.y, bad), Usable(size.z, bad));
    if (bad && !_reportedBadSize) {
        Log::Error("BoxCollider on '" + gameObject().Path() + "': size " + physics_text::Vector(size) +
                   " must be finite and not negative; using " + physics_text::Vector(usable) + ".");
    }
    _reportedBadSize = bad;
    Shape shape;
    shape.kind = Shape::Kind::Box;
    shape.halfExtents = Vector3(std::fabs(usable.x * worldScale.x), std::fabs(usable.y * worldScale.y),
                                std::fabs(usable.z * worldScale.z)) *
                        0.5f;
    return shape;
}

}  // namespace rw
