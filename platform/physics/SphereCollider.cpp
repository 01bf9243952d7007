/*
 * Turns the stored radius and the object's world scale into a sphere shape. SetRadius stores
 * whatever it is given and calls SettingsChanged; a bad value is noticed only when ShapeAtScale
 * works out the shape.
 */
#include "platform/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/PhysicsText.h"
#include "platform/reflect/Reflect.h"

namespace rw {

RW_REFLECT(SphereCollider) {
    Base<Collider>();
    Property("radius", &SphereCollider::radius, &SphereCollider::SetRadius);
}

void SphereCollider::SetRadius(float radius) {
    _radius = radius;
    SettingsChanged();
}

namespace {
constexpr float FallbackRadius = 0.5f;
}

Collider::Shape SphereCollider::ShapeAtScale(const Vector3& worldScale) const {
    const bool bad = !std::isfinite(_radius) || _radius < 0.0f;
    const float usable = !std::isfinite(_radius) ? FallbackRadius : std::fabs(_radius);
    if (bad && !_reportedBadRadius) {
        Log::Error("SphereCollider on '" + gameObject().Path() + "': radius " + physics_text::Number(_radius) +
                   " must be finite and not negative; using " + physics_text::Number(usable) + ".");
    }
    // A good radius clears the flag, so a later bad one is logged again.
    _reportedBadRadius = bad;
    Shape shape;
    shape.kind = Shape::Kind::Sphere;
    // Radius -2 at scale (1, -3, 2) gives 2 * 3 = 6.
    shape.radius = usable * std::max({std::fabs(worldScale.x), std::fabs(worldScale.y), std::fabs(worldScale.z)});
    return shape;
}

}  // namespace rw
