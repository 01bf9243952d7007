#pragma once

#include "mechanisms/MovingMechanism.h"
#include "platform/core/Ref.h"

namespace rw {

class Transform;

// A barrier that rises out of the road and sinks back by its local Y scale. A press raises a sunk barrier or sinks
// a raised one; the car stops in front of a raised barrier and passes a sunk one.
class TrapMechanism : public MovingMechanism {
public:
    TrapMechanism() : MovingMechanism(WaitingMode::Before) {}

    // Seconds a rise or a sinking takes.
    static constexpr float MoveDuration = 0.6f;
    // The barrier's local Y scale when raised; sunk, it is 0.
    static constexpr float RaisedHeight = 2.0f;

    // The barrier. Empty: reported once at the first press, presses ignored; passability still follows `isOpen`.
    Ref<Transform> scalingPart;
    // True: the barrier is raised and the car cannot pass. The designer's start state; every accepted press flips
    // it at once, so a sinking barrier already answers passable.
    bool isOpen = false;

    void MechanismAction() override;
    bool IsPassable() const override;

protected:
    // Scales the barrier as `isOpen` says: (1, 2, 1.5) raised, (1, 0, 1.5) sunk.
    void OnValidate() override;
};

}  // namespace rw
