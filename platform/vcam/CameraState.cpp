/*
 * Mixes two camera states, with position and field of view linear and rotation along the sphere.
 */
#include "platform/vcam/CameraState.h"

#include "platform/math/Mathf.h"

namespace rw {

CameraState CameraState::Lerp(const CameraState& from, const CameraState& to, float t) {
    // Clamped once for all three parts, so an overshooting ease cannot carry the view past either
    // end.
    t = Mathf::Clamp01(t);
    CameraState state;
    state.position = Vector3::Lerp(from.position, to.position, t);
    state.rotation = Quaternion::Slerp(from.rotation, to.rotation, t);
    state.fieldOfView = Mathf::Lerp(from.fieldOfView, to.fieldOfView, t);
    return state;
}

}  // namespace rw
