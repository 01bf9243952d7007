#pragma once

#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/RectTransform.h"

namespace rw {

class Mechanisms;
class VehicleController;

// On the first levels, points a hand at the colour button to press while the car nears a mechanism that would stop
// it: the next mechanism on the car's road that is not passable, once the car is within showDistance of it. The
// hand bobs towards the button and goes when the mechanism lets the car through, the car has passed it, or the
// level is over.
class TutorialHand : public Component {
public:
    // The hand image; shown and hidden by activating its object.
    Ref<RectTransform> hand;
    Ref<RectTransform> redButton;
    Ref<RectTransform> yellowButton;
    Ref<RectTransform> blueButton;
    // The last level that shows the hand.
    int32_t lastLevel = 3;
    // World units between the car and the mechanism from which the hand shows.
    float showDistance = 45.0f;

    // Where the hand stands from the button's centre, so that its fingertip rests on the button, and how far and how
    // fast it bobs towards it.
    static constexpr float OffsetX = 70.0f;
    static constexpr float OffsetY = -40.0f;
    static constexpr float BobDistance = 18.0f;
    static constexpr float BobPerSecond = 7.0f;

    // The button the hand points at now; nullptr while it is hidden.
    const RectTransform* PointsAt() const;

protected:
    void Update() override;

private:
    const RectTransform* ButtonToPress() const;
    const RectTransform* ButtonFor(const Mechanisms& mechanism) const;
};

}  // namespace rw
