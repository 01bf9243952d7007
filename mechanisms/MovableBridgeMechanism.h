#pragma once

#include <cstdint>
#include <vector>

#include "mechanisms/MovingMechanism.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"

namespace rw {

template <class T>
struct Reflector;
class Transform;

// A bridge of two leaves that tilt up about a horizontal axis. A press raises lowered leaves and lowers raised
// ones; the bridge lets the car over only while they lie flat, and the car stops in front while they are up.
// Leaf 0 always mirrors leaf 1: raised, (-60, 0, 0) and (60, 0, 0); lowered, both flat.
class MovableBridgeMechanism : public MovingMechanism {
public:
    MovableBridgeMechanism() : MovingMechanism(WaitingMode::Before) {}

    // Seconds a raise or a lowering takes.
    static constexpr float MoveDuration = 0.6f;

    // The two leaves; entries 0 and 1 are used. With fewer (or an empty one) the bridge reports it once and
    // ignores its presses.
    std::vector<Ref<Transform>> rotationPart;
    // True: the leaves are up and the car cannot pass. The designer's start state; every accepted press flips it
    // at once, before the leaves have moved.
    bool isOpen = false;
    // How far a raised leaf tilts, degrees about its local X. Fixed: not a designer setting.
    int32_t angle = 60;

    void MechanismAction() override;
    bool IsPassable() const override;

protected:
    // Poses both leaves as `isOpen` says, so the stored level holds the start state it describes.
    void OnValidate() override;

private:
    friend struct Reflector<MovableBridgeMechanism>;

    // The leaves' tilt for a raised (`open`) or lowered bridge: leaf 1 takes it, leaf 0 its negation.
    Vector3 Tilt(bool open) const;
    // Both leaves when they are there; otherwise reports which one is missing and answers false.
    bool HasLeaves();

    // The Euler target of the last press, as leaf 1 takes it.
    Vector3 _nextRotation;
};

}  // namespace rw
