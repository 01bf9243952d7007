#include "platform/tween/EasedTween.h"

#include <algorithm>

namespace rw {

void EasedTween::ShowCycle(int64_t, double secondsIntoCycle, bool cycleForward, bool) {
    const double length = duration();
    const float linear = length > 0.0 ? static_cast<float>(std::clamp(secondsIntoCycle / length, 0.0, 1.0)) : 1.0f;
    // A loop played back runs the same curve in reverse time, so a yoyo of an eased tween is symmetric.
    Apply(EaseCurve::Evaluate(ease(), cycleForward ? linear : 1.0f - linear));
}

}  // namespace rw
