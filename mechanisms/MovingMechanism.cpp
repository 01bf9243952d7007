#include "mechanisms/MovingMechanism.h"

#include "platform/reflect/Reflect.h"
#include "platform/tween/Tween.h"

namespace rw {

// No fields of its own: each kind registers its exit count where its inspector has always shown it.
RW_REFLECT(MovingMechanism) {
    Base<Mechanisms>();
}

void MovingMechanism::Start() {
    isWaitingBefore = _waitingMode == WaitingMode::Before;
    isWaitingOnMiddle = _waitingMode == WaitingMode::OnMiddle;
}

bool MovingMechanism::IsWaitingOnMiddle() const {
    return isWaitingOnMiddle;
}

bool MovingMechanism::IsWaitingBeforeMechanism() const {
    return isWaitingBefore;
}

void MovingMechanism::OnTriggerExit(Collider& other) {
    CountExit(other, exitCount);
}

void MovingMechanism::RunMotion(const Tween& motion) {
    isTweening = true;
    motion.SetLink(*this).OnComplete([this] { CompleteMotion(); });
}

void MovingMechanism::CompleteMotion() {
    isTweening = false;
    Mechanisms::MechanismAction();
}

}  // namespace rw
