#include "platform/math/Mathf.h"

#include <algorithm>
#include <cmath>

namespace rw {

float Mathf::Repeat(float t, float length) {
    const float wrapped = t - std::floor(t / length) * length;
    // floor can leave a hair below 0 or exactly length for values just under a multiple of length.
    if (wrapped >= length) {
        return 0.0f;
    }
    return wrapped > 0.0f ? wrapped : 0.0f;
}

float Mathf::DeltaAngle(float current, float target) {
    float delta = Repeat(target - current, 360.0f);
    if (delta > 180.0f) {
        delta -= 360.0f;
    }
    return delta;
}

float Mathf::LerpAngle(float a, float b, float t) {
    return a + DeltaAngle(a, b) * Clamp01(t);
}

bool Mathf::Approximately(float a, float b, float tolerance) {
    const float scale = std::max({1.0f, std::fabs(a), std::fabs(b)});
    return std::fabs(a - b) <= tolerance * scale;
}

float Mathf::SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                        float deltaTime) {
    if (!(deltaTime > 0.0f)) {
        return current;
    }
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    // A cheap, accurate stand-in for exp(-omega * deltaTime) over the range frame times take.
    const float x = omega * deltaTime;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);

    const float goal = target;
    const float maxChange = maxSpeed * smoothTime;
    const float change = Clamp(current - target, -maxChange, maxChange);
    target = current - change;

    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;

    // A long frame can carry the spring past the goal; stop there instead of swinging back.
    if ((current < goal && output > goal) || (current > goal && output < goal)) {
        output = goal;
        velocity = 0.0f;
    }
    return output;
}

}  // namespace rw
