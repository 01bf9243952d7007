#pragma once

#include "platform/tween/TweenCore.h"

namespace rw {

// A tween of one property along its ease: the kinds only say how to read the start and how to write the value at
// a point of the curve.
class EasedTween : public TweenCore {
protected:
    // Writes the value at `progress` along the way from the start value (0) to the end value (1). The kinds write
    // exactly the end value at 1 and exactly the start value at 0; overshooting eases pass values outside.
    virtual void Apply(float progress) = 0;

    void ShowCycle(int64_t cycle, double secondsIntoCycle, bool cycleForward, bool timelineForward) final;
    void ShowStart() final { Apply(0.0f); }
};

}  // namespace rw
