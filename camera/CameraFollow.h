#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/math/Vector3.h"

namespace rw {

// Makes an ordinary camera trail a target: it keeps the offset it had from the target when it was created and
// eases after it by the engine's critically damped smoothing, on game time. It never turns.
class CameraFollow : public Component {
public:
    Ref<Transform> target;
    // Roughly the seconds it takes to catch up.
    float smoothTime = 0.3f;
    // The smoothing's speed, carried from frame to frame.
    Vector3 velocity;
    // Own position minus the target's, taken once at creation.
    Vector3 offset;

protected:
    void Awake() override;
    void LateUpdate() override;
};

}  // namespace rw
