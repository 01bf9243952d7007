/*
 * Works out a wanted spot beside or behind the target each frame, moves part of the way there and
 * turns to the target from the new position. The keys are read first, so a press already counts in
 * the same frame.
 */
#include "camera/VehicleTracking.h"

#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/math/Mathf.h"
#include "platform/math/Quaternion.h"
#include "platform/reflect/Reflect.h"

namespace rw {

RW_REFLECT(VehicleTracking) {
    Field("target", &VehicleTracking::target);
    Field("smoothSpeed", &VehicleTracking::smoothSpeed);
    Field("sideOffset", &VehicleTracking::sideOffset);
    Field("frontOffset", &VehicleTracking::frontOffset);
    Field("switchSideKey", &VehicleTracking::switchSideKey).Heading("Keys");
    Field("switchFrontKey", &VehicleTracking::switchFrontKey);
    Field("currentSide", &VehicleTracking::currentSide).Heading("State");
    Field("isFrontView", &VehicleTracking::isFrontView);
}

bool VehicleTracking::WentDown(KeyInput::Key key) const {
    const KeyInput* keys = scene() != nullptr ? scene()->FindSystem<KeyInput>() : nullptr;
    return keys != nullptr && keys->WentDown(key);
}

void VehicleTracking::LateUpdate() {
    if (!target) {
        Log::Warning(NoTargetWarning);
        return;
    }
    if (WentDown(switchSideKey)) {
        isFrontView = false;
        currentSide = -currentSide;
    }
    if (WentDown(switchFrontKey)) {
        // With the side back at +1, a side key pressed in the rear view flips it to -1 and leads
        // to the target's left.
        currentSide = 1;
        isFrontView = !isFrontView;
    }
    const Transform& watched = *target;
    const Vector3 desired = isFrontView ? watched.position() - watched.forward() * frontOffset
                                        : watched.position() + watched.right() * (sideOffset * currentSide);
    const Vector3 current = transform().position();
    // With 0.125 and 8 units to go, the camera moves 1 unit and has 7 left.
    const Vector3 position = current + (desired - current) * Mathf::Clamp01(smoothSpeed);
    const Vector3 look = watched.position() - position;
    // Closer than 0.0001 units there is no usable direction to look along, so the old rotation
    // stays.
    if (look.SqrMagnitude() > 1e-8f) {
        transform().SetPositionAndRotation(position, Quaternion::LookRotation(look));
    } else {
        transform().SetPosition(position);
    }
}

}  // namespace rw
