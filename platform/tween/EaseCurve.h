#pragma once

#include <cstdint>

namespace rw {

// The shape of a tween's progress over time. Every curve starts at exactly 0 and ends at exactly 1; Back and
// Elastic overshoot in between.
enum class Ease : int32_t {
    Linear = 0,
    InQuad = 1,
    OutQuad = 2,
    InOutQuad = 3,
    InCubic = 4,
    OutCubic = 5,
    InOutCubic = 6,
    InQuart = 7,
    OutQuart = 8,
    InOutQuart = 9,
    InSine = 10,
    OutSine = 11,
    InOutSine = 12,
    InExpo = 13,
    OutExpo = 14,
    InOutExpo = 15,
    InBack = 16,
    OutBack = 17,
    InOutBack = 18,
    InElastic = 19,
    OutElastic = 20,
    InOutElastic = 21,
    InBounce = 22,
    OutBounce = 23,
    InOutBounce = 24,
};

// Evaluates the ease curves.
class EaseCurve {
public:
    EaseCurve() = delete;

    // The eased progress for a linear progress t; t is clamped to [0, 1]. An unknown value eases linearly.
    static float Evaluate(Ease ease, float t);
};

}  // namespace rw
