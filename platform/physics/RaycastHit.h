#pragma once

#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/math/Vector3.h"
#include "platform/physics/Collider.h"

namespace rw {

// What a raycast found first. The references read empty once their targets are destroyed, so a hit may be kept
// past the frame it was made in.
struct RaycastHit {
    Ref<Collider> collider;
    // The collider's own object (not its rigid body's).
    Ref<SceneObject> gameObject;
    // World position where the ray meets the collider's surface.
    Vector3 point;
    // Unit surface normal at `point`, facing the ray's origin.
    Vector3 normal;
    // From the ray's origin to `point`, in world units.
    float distance = 0.0f;
};

}  // namespace rw
