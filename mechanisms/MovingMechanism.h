#pragma once

#include <cstdint>

#include "mechanisms/Mechanisms.h"

namespace rw {

class Tween;

// What the five kinds on the road share: a press that passes the kind's own guard starts one motion of a part, and
// the end of that motion makes the mechanism idle again before the car hears of it, so the car (or a press made
// from its decision) finds a mechanism that takes presses. The car waits at a kind in one fixed way, taken once
// before the first frame, and every second exit of the car ends its stay.
//
// A kind keeps its guard, its logical state, its part and its passing test; it starts its motion through
// RunMotion and never clears `isTweening` itself.
class MovingMechanism : public Mechanisms {
public:
    // Where the car waits for a mechanism of this kind while it is not passable.
    enum class WaitingMode : int32_t { None = 0, Before = 1, OnMiddle = 2 };

    // Counts the car's exits from the mechanism's volumes: every second one ends its stay.
    int32_t exitCount = 0;

    // Answer from the flag the waiting mode set before the first frame: false until then.
    bool IsWaitingOnMiddle() const override;
    bool IsWaitingBeforeMechanism() const override;

protected:
    explicit MovingMechanism(WaitingMode waitingMode) : _waitingMode(waitingMode) {}

    void Start() override;
    void OnTriggerExit(Collider& other) override;

    // Plays `motion` as the motion of the press just taken: `isTweening` from now until it ends, then
    // CompleteMotion. The motion is linked to the mechanism, so a level replaced mid-motion takes the motion, and
    // its completion, with it. A kind that moves several parts passes the one that ends last.
    void RunMotion(const Tween& motion);
    // The completion step: idle again, then OnMechanismStateChanged. A kind with more to settle when its motion ends
    // overrides it and calls this one last, so the car always hears of a finished motion from an idle mechanism.
    virtual void CompleteMotion();

private:
    WaitingMode _waitingMode;
};

}  // namespace rw
