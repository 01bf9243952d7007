#pragma once

#include <cmath>
#include <limits>

namespace rw {

// Scalar helpers shared by the whole engine and the game. Angles are in degrees unless a name says otherwise.
class Mathf {
public:
    Mathf() = delete;

    static constexpr float Pi = 3.14159265358979323846f;
    static constexpr float Deg2Rad = Pi / 180.0f;
    static constexpr float Rad2Deg = 180.0f / Pi;
    // The tolerance for "close enough" in this engine: about a hundred float steps at 1, far below anything a
    // player can see, far above rounding noise from a few operations.
    static constexpr float Epsilon = 1e-5f;
    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    static constexpr float Clamp(float value, float min, float max) {
        return value < min ? min : (value > max ? max : value);
    }
    static constexpr float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }
    static constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    static constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    // Where value lies between a and b, clamped to [0, 1]; 0 when a == b so callers never divide by zero.
    static constexpr float InverseLerp(float a, float b, float value) {
        return a == b ? 0.0f : Clamp01((value - a) / (b - a));
    }
    // Steps current towards target by at most maxDelta, never past it. A negative maxDelta moves away.
    static constexpr float MoveTowards(float current, float target, float maxDelta) {
        const float difference = target - current;
        if ((difference < 0.0f ? -difference : difference) <= maxDelta) {
            return target;
        }
        return current + Sign(difference) * maxDelta;
    }
    // 1 for zero and positive values, -1 for negative ones: game code uses it to pick a direction, where a
    // zero would stall.
    static constexpr float Sign(float value) { return value >= 0.0f ? 1.0f : -1.0f; }

    // Wraps t into [0, length) for a positive length; Repeat(-0.4, 360) is 359.6. Never returns length itself,
    // even when rounding would (a tiny negative t wraps to 0, not to length).
    static float Repeat(float t, float length);
    // Shortest signed turn from current to target, in (-180, 180].
    static float DeltaAngle(float current, float target);
    // Lerp that goes the short way round; the result is not wrapped (350 -> 10 passes 360, not 180).
    static float LerpAngle(float a, float b, float t);
    // Equal within tolerance, taken as absolute near zero and relative to the larger magnitude beyond 1.
    static bool Approximately(float a, float b, float tolerance = Epsilon);

    // Critically damped spring towards target: eases in and out, never overshoots, and is stable for any frame
    // time. velocity is the caller's state, carried from call to call. smoothTime is roughly the time to reach
    // the target; maxSpeed caps the speed. A deltaTime of zero or less leaves everything as it is.
    static float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed = Infinity,
                            float deltaTime = 1.0f / 60.0f);
};

}  // namespace rw
