/*
 * Moves the platform one floor for each accepted press and keeps a logical floor beside it.
 * MechanismAction steps currentPosition at once, so IsPassable already answers for the destination
 * while the platform is still travelling. The tween's end reaches CompleteMotion, which sets the
 * direction for the next press before the base goes idle and raises the event.
 */
#include "mechanisms/LiftMechanism.h"

#include "platform/core/EnumNames.h"
#include "platform/core/Transform.h"
#include "platform/reflect/Reflect.h"
#include "platform/tween/Tweens.h"

namespace rw {

RW_REFLECT(LiftMechanism) {
    Base<MovingMechanism>();
    Field("moveDirection", &LiftMechanism::moveDirection).Heading("Derived Class");
    Field("currentPosition", &LiftMechanism::currentPosition);
    Field("passThroughPosition", &LiftMechanism::passThroughPosition);
    Field("neOlursaOlsunAsagiIn", &LiftMechanism::neOlursaOlsunAsagiIn);
}

namespace {

const EnumRegistration<LiftMechanism::LiftMoveDirection> g_moveDirectionNames{
    {LiftMechanism::LiftMoveDirection::None, "None"},
    {LiftMechanism::LiftMoveDirection::Down, "Down"},
    {LiftMechanism::LiftMoveDirection::Up, "Up"},
};
const EnumRegistration<LiftMechanism::LiftPosition> g_positionNames{
    {LiftMechanism::LiftPosition::Down, "Down"},
    {LiftMechanism::LiftPosition::Mid, "Mid"},
    {LiftMechanism::LiftPosition::Up, "Up"},
};

}  // namespace

void LiftMechanism::MechanismAction() {
    if (!neOlursaOlsunAsagiIn && (isTweening || (isVehicleOnMechanism && IsPassable()))) {
        return;
    }
    const int32_t step = static_cast<int32_t>(moveDirection);
    currentPosition = static_cast<LiftPosition>(static_cast<int32_t>(currentPosition) + step);
    // Counted from the present height: at y = 0 going Up the target is 0 + 1 * 10 = 10, and the
    // reversed press then aims at 10 - 10 = 0.
    const float targetHeight = transform().localPosition().y + static_cast<float>(step) * FloorLevelMul;
    RunMotion(Tweens::LocalMoveY(transform(), targetHeight, MoveDuration));
}

void LiftMechanism::CompleteMotion() {
    // Negation swaps Up (1) and Down (-1); None (0) stays None.
    moveDirection = static_cast<LiftMoveDirection>(-static_cast<int32_t>(moveDirection));
    MovingMechanism::CompleteMotion();
}

bool LiftMechanism::IsPassable() const {
    return currentPosition == passThroughPosition;
}

}  // namespace rw
