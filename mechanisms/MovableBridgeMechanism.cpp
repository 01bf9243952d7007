#include "mechanisms/MovableBridgeMechanism.h"

#include <string>

#include "platform/core/Transform.h"
#include "platform/reflect/Reflect.h"
#include "platform/tween/Tweens.h"

namespace rw {

RW_REFLECT(MovableBridgeMechanism) {
    Base<MovingMechanism>();
    Field("rotationPart", &MovableBridgeMechanism::rotationPart).Heading("Derived Class");
    Field("isOpen", &MovableBridgeMechanism::isOpen)
        .Heading("Should be change on level design")
        .Hint("Change Rotation");
    // Fixed at 60 for every bridge: kept out of the inspector and the files so no level can change it.
    Field("angle", &MovableBridgeMechanism::angle).Hidden().NotSaved();
    Field("_nextRotation", &MovableBridgeMechanism::_nextRotation).NotSaved();
    Field("exitCount", &MovableBridgeMechanism::exitCount).NotSaved();
}

Vector3 MovableBridgeMechanism::Tilt(bool open) const {
    return open ? Vector3(static_cast<float>(angle), 0.0f, 0.0f) : Vector3::Zero();
}

bool MovableBridgeMechanism::HasLeaves() {
    if (rotationPart.size() < 2) {
        ReportBrokenPart("MovableBridgeMechanism",
                         "rotationPart holds " + std::to_string(rotationPart.size()) + " of the two leaves it needs");
        return false;
    }
    for (size_t leaf = 0; leaf < 2; ++leaf) {
        if (!rotationPart[leaf]) {
            ReportBrokenPart("MovableBridgeMechanism", "rotationPart[" + std::to_string(leaf) + "] is empty");
            return false;
        }
    }
    return true;
}

void MovableBridgeMechanism::OnValidate() {
    const Vector3 tilt = Tilt(isOpen);
    if (rotationPart.size() > 0 && rotationPart[0]) {
        rotationPart[0]->SetLocalEulerAngles(-tilt);
    }
    if (rotationPart.size() > 1 && rotationPart[1]) {
        rotationPart[1]->SetLocalEulerAngles(tilt);
    }
}

void MovableBridgeMechanism::MechanismAction() {
    // Once the car has entered a lowered bridge it cannot be raised under it; a raised one can always come down.
    if (isTweening || (isVehicleOnMechanism && IsPassable())) {
        return;
    }
    if (!HasLeaves()) {
        return;
    }
    const Vector3 target = Tilt(!isOpen);
    _nextRotation = target;
    isOpen = !isOpen;
    // Both leaves move together; the motion is finished when leaf 1 is, so only its tween completes it. Leaf 0's
    // is linked to the bridge all the same, so a level replaced mid-motion takes both with it.
    Tweens::LocalRotate(*rotationPart[0], -target, MoveDuration).SetLink(*this);
    RunMotion(Tweens::LocalRotate(*rotationPart[1], target, MoveDuration));
}

bool MovableBridgeMechanism::IsPassable() const {
    return !isOpen;
}

}  // namespace rw
