#pragma once

#include <cstdint>

#include "mechanisms/MovingMechanism.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"

namespace rw {

template <class T>
struct Reflector;
class Transform;

// A deck that swings about the vertical in quarter turns, always the same way: each press turns it 90 degrees
// further, four bring it back. The car passes while the deck lies along the road (heading `passThroughAngle` or
// that plus 180) and stops in front otherwise.
//
// The deck model stands upright at X = -90, Z = 90, where Euler angles are not unique; the deck's transform keeps
// the angles it was given, and the turn ends exactly on its Euler target, so the heading reads back as set:
// 0, 90, 180, 270, 0, ...
class SwingBridgeMechanism : public MovingMechanism {
public:
    SwingBridgeMechanism() : MovingMechanism(WaitingMode::Before) {}

    // Seconds a quarter turn takes.
    static constexpr float MoveDuration = 0.5f;

    // The turning deck. Empty: reported once at the first press, presses ignored, never passable.
    Ref<Transform> rotationPart;
    // The designer's start state: true lays the deck along the road (passable).
    bool isPassThrough = false;
    // The heading at which the deck lets the car through (and that plus 180), whole degrees. Always 0.
    int32_t passThroughAngle = 0;

    void MechanismAction() override;
    // Follows the deck's actual heading, truncated to whole degrees: false while it turns between two headings.
    bool IsPassable() const override;

protected:
    // Poses the deck as `isPassThrough` says: (-90, 0, 90) along the road, (-90, 90, 90) across it.
    void OnValidate() override;

private:
    friend struct Reflector<SwingBridgeMechanism>;

    // The Euler target of the last press.
    Vector3 _nextRotation;
};

}  // namespace rw
