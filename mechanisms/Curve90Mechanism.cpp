/*
 * Turns a curve about its pivot in quarter turns, at once in OnValidate or as a tween in
 * MechanismAction, and calls it passable while its heading equals passThroughAngle.
 */
#include "mechanisms/Curve90Mechanism.h"

#include "platform/core/Transform.h"
#include "platform/reflect/Reflect.h"
#include "platform/tween/Tweens.h"

namespace rw {

RW_REFLECT(Curve90Mechanism) {
    Base<MovingMechanism>();
    Field("pivot", &Curve90Mechanism::pivot).Heading("Derived Class");
    Field("rotate90", &Curve90Mechanism::rotate90)
        .Heading("Should be change on level design")
        .Hint("Click to rotate 90 degree.");
    Field("useThisAngle", &Curve90Mechanism::useThisAngle);
    Field("passThroughAngle", &Curve90Mechanism::passThroughAngle);
    Field("nextRotation", &Curve90Mechanism::nextRotation).NotSaved();
    Field("exitCount", &Curve90Mechanism::exitCount).NotSaved();
}

namespace {

constexpr float QuarterTurn = 90.0f;

}  // namespace

// Drops the fraction, so 90.6 reads as 90. The pivot must be set; callers test it first.
int32_t Curve90Mechanism::Heading() const {
    return static_cast<int32_t>(pivot->localEulerAngles().y);
}

void Curve90Mechanism::OnValidate() {
    if (!pivot) {
        return;
    }
    if (rotate90) {
        pivot->Rotate(Vector3::Up(), QuarterTurn, Space::Self);
        rotate90 = false;
        // With passThroughAngle 90, a turn from 90 to 180 clears useThisAngle. Left ticked, it
        // would make the next validation overwrite 90 with 180.
        useThisAngle = passThroughAngle == Heading();
        return;
    }
    if (useThisAngle) {
        passThroughAngle = Heading();
    }
}

void Curve90Mechanism::MechanismAction() {
    // Not even a passable curve turns under the car: its road would leave the car's path.
    if (isVehicleOnMechanism || isTweening) {
        return;
    }
    if (!pivot) {
        ReportBrokenPart("Curve90Mechanism", "pivot is empty");
        return;
    }
    // Measured from the current angle, so a turn begun midway at 40 would aim for 130; the
    // isTweening test above prevents that.
    const Vector3 target = pivot->localEulerAngles() + Vector3(0.0f, QuarterTurn, 0.0f);
    nextRotation = target;
    RunMotion(Tweens::LocalRotate(*pivot, target, MoveDuration));
}

bool Curve90Mechanism::IsPassable() const {
    return pivot && Heading() == passThroughAngle;
}

}  // namespace rw
