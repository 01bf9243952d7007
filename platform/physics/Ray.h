#pragma once

#include "platform/math/Vector3.h"

namespace rw {

// A half-line in world space: taps cast through the camera, line-of-sight checks. The direction is kept at unit
// length, so distances along the ray are world units.
struct Ray {
    Vector3 origin;
    Vector3 direction = Vector3::Forward();

    Ray() = default;
    // A zero direction stays zero; a raycast along it finds nothing.
    Ray(const Vector3& origin, const Vector3& direction);

    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace rw
