#include "platform/tween/EaseCurve.h"

#include <cmath>

#include "platform/math/Mathf.h"

namespace rw {

namespace {

enum class Family : int32_t { Quad, Cubic, Quart, Sine, Expo, Back, Elastic, Bounce };
enum class Shape : int32_t { In, Out, InOut };

// How far Back pulls against its direction before it goes: about a tenth of the way.
constexpr float BackOvershoot = 1.70158f;
// Three swings of Elastic over the curve.
constexpr float ElasticPeriod = 2.0f * Mathf::Pi / 3.0f;

float OutBounce(float t) {
    // Four parabolic hops, each lower than the last, landing at 1.
    constexpr float hop = 7.5625f;
    constexpr float span = 2.75f;
    if (t < 1.0f / span) {
        return hop * t * t;
    }
    if (t < 2.0f / span) {
        t -= 1.5f / span;
        return hop * t * t + 0.75f;
    }
    if (t < 2.5f / span) {
        t -= 2.25f / span;
        return hop * t * t + 0.9375f;
    }
    t -= 2.625f / span;
    return hop * t * t + 0.984375f;
}

// The ease-in curve of a family; the out and in-out shapes are built from it, so they share its end points.
float In(Family family, float t) {
    if (t <= 0.0f) {
        return 0.0f;
    }
    if (t >= 1.0f) {
        return 1.0f;
    }
    switch (family) {
        case Family::Quad:
            return t * t;
        case Family::Cubic:
            return t * t * t;
        case Family::Quart:
            return t * t * t * t;
        case Family::Sine:
            return 1.0f - std::cos(t * Mathf::Pi * 0.5f);
        case Family::Expo:
            return std::pow(2.0f, 10.0f * t - 10.0f);
        case Family::Back:
            return t * t * ((BackOvershoot + 1.0f) * t - BackOvershoot);
        case Family::Elastic:
            return -std::pow(2.0f, 10.0f * t - 10.0f) * std::sin((10.0f * t - 10.75f) * ElasticPeriod);
        case Family::Bounce:
            return 1.0f - OutBounce(1.0f - t);
    }
    return t;
}

float Shaped(Family family, Shape shape, float t) {
    switch (shape) {
        case Shape::In:
            return In(family, t);
        case Shape::Out:
            return 1.0f - In(family, 1.0f - t);
        case Shape::InOut:
            return t < 0.5f ? In(family, 2.0f * t) * 0.5f : 1.0f - In(family, 2.0f - 2.0f * t) * 0.5f;
    }
    return t;
}

}  // namespace

float EaseCurve::Evaluate(Ease ease, float t) {
    if (!(t > 0.0f)) {
        return 0.0f;
    }
    if (t >= 1.0f) {
        return 1.0f;
    }
    const auto value = static_cast<int32_t>(ease);
    if (ease == Ease::Linear || value < 0 || value > static_cast<int32_t>(Ease::InOutBounce)) {
        return t;
    }
    // The curves after Linear come in threes (in, out, in-out) per family, in the order of Family.
    const auto family = static_cast<Family>((value - 1) / 3);
    const auto shape = static_cast<Shape>((value - 1) % 3);
    return Shaped(family, shape, t);
}

}  // namespace rw
