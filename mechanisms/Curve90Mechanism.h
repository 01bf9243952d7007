#pragma once

#include <cstdint>

#include "mechanisms/MovingMechanism.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"

namespace rw {

template <class T>
struct Reflector;
class Transform;

// A curved piece of road on a turntable. Each press turns it a quarter turn about the vertical; it joins the road
// only at `passThroughAngle`. The car never waits for a curve: the player turns it before the car arrives, and
// once the car is on it the curve no longer turns.
//
// The designer turns the curve in the editor with `rotate90` and marks the joining heading with `useThisAngle`;
// `passThroughAngle` is stored with the level, so a curve loaded for play knows its heading.
class Curve90Mechanism : public MovingMechanism {
public:
    Curve90Mechanism() : MovingMechanism(WaitingMode::None) {}

    // Seconds a quarter turn takes.
    static constexpr float MoveDuration = 0.5f;

    // The turning part that carries the curved road. Empty: reported once at the first press, presses ignored,
    // never passable.
    Ref<Transform> pivot;
    // A one-shot editor button: ticking it turns the pivot a quarter turn about its own up axis and clears it.
    bool rotate90 = false;
    // Ticked: the pivot's present heading is the joining one. After a `rotate90` it tells whether the new heading
    // is `passThroughAngle`.
    bool useThisAngle = false;
    // The heading, whole degrees in [0, 360), at which the curve lets the car through.
    int32_t passThroughAngle = 0;
    // The Euler target of the last press.
    Vector3 nextRotation;

    void MechanismAction() override;
    // The pivot's actual heading, truncated to whole degrees, is `passThroughAngle`: false while it turns.
    bool IsPassable() const override;

protected:
    void OnValidate() override;

private:
    friend struct Reflector<Curve90Mechanism>;

    // The pivot's Y read back, truncated toward zero.
    int32_t Heading() const;
};

}  // namespace rw
