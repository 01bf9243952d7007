#pragma once

#include "platform/math/Quaternion.h"

namespace rw {

class Transform;

// Writes rotations so that a transform's Euler read-back follows every frame of a turn. Transform's own
// SetLocalRotation keeps the old Euler angles for any change under about a tenth of a degree, so the last,
// slow frames of an eased turn, or a whole slow turn, would read back stale angles; here the angles are
// decomposed near the ones read last and written as Euler angles.
class EulerHint {
public:
    EulerHint() = delete;

    static void SetLocalRotation(Transform& transform, const Quaternion& localRotation);
    // A world rotation, written as the local one under the transform's parent.
    static void SetRotation(Transform& transform, const Quaternion& rotation);
};

}  // namespace rw
