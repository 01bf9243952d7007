#include "mechanisms/SwingBridgeMechanism.h"

#include "platform/core/Transform.h"
#include "platform/reflect/Reflect.h"
#include "platform/tween/Tweens.h"

namespace rw {

RW_REFLECT(SwingBridgeMechanism) {
    Base<MovingMechanism>();
    Field("rotationPart", &SwingBridgeMechanism::rotationPart).Heading("Derived Class");
    Field("isPassThrough", &SwingBridgeMechanism::isPassThrough).Heading("Should be change on level design");
    // Nothing sets it: out of the inspector, so no designer expects it to change the passing heading.
    Field("passThroughAngle", &SwingBridgeMechanism::passThroughAngle).Hidden();
    Field("_nextRotation", &SwingBridgeMechanism::_nextRotation).NotSaved();
    Field("exitCount", &SwingBridgeMechanism::exitCount).NotSaved();
}

namespace {

// The X and Z that stand the deck model upright; the Y between them is its heading.
constexpr float UprightX = -90.0f;
constexpr float UprightZ = 90.0f;
constexpr float QuarterTurn = 90.0f;

}  // namespace

void SwingBridgeMechanism::OnValidate() {
    if (!rotationPart) {
        return;
    }
    rotationPart->SetLocalEulerAngles(Vector3(UprightX, isPassThrough ? 0.0f : QuarterTurn, UprightZ));
}

void SwingBridgeMechanism::MechanismAction() {
    if (isTweening || (isVehicleOnMechanism && IsPassable())) {
        return;
    }
    if (!rotationPart) {
        ReportBrokenPart("SwingBridgeMechanism", "rotationPart is empty");
        return;
    }
    const Vector3 target = rotationPart->localEulerAngles() + Vector3(0.0f, QuarterTurn, 0.0f);
    _nextRotation = target;
    RunMotion(Tweens::LocalRotate(*rotationPart, target, MoveDuration));
}

bool SwingBridgeMechanism::IsPassable() const {
    if (!rotationPart) {
        return false;
    }
    const auto heading = static_cast<int32_t>(rotationPart->localEulerAngles().y);
    return heading == passThroughAngle || heading == passThroughAngle + 180;
}

}  // namespace rw
