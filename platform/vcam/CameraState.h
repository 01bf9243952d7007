#pragma once

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace rw {

// Where a camera is, which way it looks and how wide: what a virtual camera proposes and the brain hands the real
// camera, and what a blend mixes.
struct CameraState {
    Vector3 position;
    Quaternion rotation = Quaternion::Identity();
    // Vertical, in degrees.
    float fieldOfView = 60.0f;

    // t = 0 is `from`, 1 is `to`; t is clamped.
    static CameraState Lerp(const CameraState& from, const CameraState& to, float t);
};

}  // namespace rw
