/*
 * Raises and sinks a barrier by tweening its Y scale, with isOpen as the logical state that
 * IsPassable reads. The guard drops presses during a motion, and also one that would raise the
 * barrier while the car is committed to it.
 */
#include "mechanisms/TrapMechanism.h"

#include "platform/core/Transform.h"
#include "platform/math/Vector3.h"
#include "platform/reflect/Reflect.h"
#include "platform/tween/Tweens.h"

namespace rw {

RW_REFLECT(TrapMechanism) {
    Base<MovingMechanism>();
    Field("scalingPart", &TrapMechanism::scalingPart).Heading("Derived Class");
    Field("isOpen", &TrapMechanism::isOpen).Heading("Should be change on level design").Hint("Change Rotation");
    Field("exitCount", &TrapMechanism::exitCount).NotSaved();
}

void TrapMechanism::OnValidate() {
    if (!scalingPart) {
        return;
    }
    scalingPart->SetLocalScale(Vector3(1.0f, isOpen ? RaisedHeight : 0.0f, 1.5f));
}

void TrapMechanism::MechanismAction() {
    if (isTweening || (isVehicleOnMechanism && IsPassable())) {
        return;
    }
    if (!scalingPart) {
        ReportBrokenPart("TrapMechanism", "scalingPart is empty");
        return;
    }
    // Taken before the flip because it picks the target: a sunk barrier (false) grows to 2, a
    // raised one shrinks to 0.
    const bool wasRaised = isOpen;
    isOpen = !isOpen;
    RunMotion(Tweens::ScaleY(*scalingPart, wasRaised ? 0.0f : RaisedHeight, MoveDuration));
}

bool TrapMechanism::IsPassable() const {
    return !isOpen;
}

}  // namespace rw
