/*
 * Writes a quaternion as the local Euler angles nearest the current ones; world rotations are
 * first made local.
 */
#include "platform/tween/EulerHint.h"

#include "platform/core/Transform.h"

namespace rw {

void EulerHint::SetLocalRotation(Transform& transform, const Quaternion& localRotation) {
    transform.SetLocalEulerAngles(localRotation.Normalized().EulerAnglesNear(transform.localEulerAngles()));
}

void EulerHint::SetRotation(Transform& transform, const Quaternion& rotation) {
    const Transform* parent = transform.parent();
    // World is parent * local, so the parent's inverse multiplies from the left.
    SetLocalRotation(transform, parent ? Quaternion::Inverse(parent->rotation()) * rotation : rotation);
}

}  // namespace rw
