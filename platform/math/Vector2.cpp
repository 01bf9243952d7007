/*
 * Provides 2D vector operations: length, direction, angles, projection and stepping towards a
 * target. Functions that divide by a length first handle vectors too short to have one, returning
 * zero, the input or the target. SmoothDamp alone carries state between calls, through the
 * caller's velocity.
 */
#include "platform/math/Vector2.h"

#include <algorithm>
#include <cmath>

namespace rw {

namespace {

// Shorter than this, a vector has no usable direction.
constexpr float MinimumLength = 1e-5f;

}  // namespace

float Vector2::Magnitude() const {
    return std::sqrt(SqrMagnitude());
}

Vector2 Vector2::Normalized() const {
    const float length = Magnitude();
    return length > MinimumLength ? *this / length : Zero();
}

bool Vector2::Approximately(const Vector2& a, const Vector2& b, float tolerance) {
    return (a - b).SqrMagnitude() <= tolerance * tolerance;
}

// From (0, 0) to (3, 4) with a limit of 2.5, distance is 5 and the step is scaled by 0.5 to (1.5,
// 2). The separate zero test matters for a negative limit, which moves away and would otherwise
// divide by zero.
Vector2 Vector2::MoveTowards(const Vector2& current, const Vector2& target, float maxDistanceDelta) {
    const Vector2 difference = target - current;
    const float distance = difference.Magnitude();
    if (distance <= maxDistanceDelta || distance == 0.0f) {
        return target;
    }
    return current + difference * (maxDistanceDelta / distance);
}

Vector2 Vector2::ClampMagnitude(const Vector2& v, float maxLength) {
    const float squared = v.SqrMagnitude();
    // This also returns a zero vector before the division, and an infinite maxLength leaves v
    // unchanged.
    if (squared <= maxLength * maxLength) {
        return v;
    }
    return v * (maxLength / std::sqrt(squared));
}

float Vector2::Angle(const Vector2& from, const Vector2& to) {
    return std::fabs(SignedAngle(from, to));
}

float Vector2::SignedAngle(const Vector2& from, const Vector2& to) {
    // atan2 of the cross and dot products stays accurate for nearly parallel directions, where acos does not.
    const float cross = from.x * to.y - from.y * to.x;
    const float dot = Dot(from, to);
    // A zero vector has no angle. Without this, a dot product of -0 could make atan2 report a half
    // turn.
    if (cross == 0.0f && dot == 0.0f) {
        return 0.0f;
    }
    const float degrees = std::atan2(cross, dot) * Mathf::Rad2Deg;
    // For opposite vectors a cross product of -0 yields -180; folding it keeps the range at (-180,
    // 180].
    return degrees == -180.0f ? 180.0f : degrees;
}

Vector2 Vector2::Project(const Vector2& v, const Vector2& onNormal) {
    const float squared = onNormal.SqrMagnitude();
    if (squared < MinimumLength * MinimumLength) {
        return Zero();
    }
    // Dividing by the squared length lets onNormal have any usable length: (3, 4) onto (2, 0) is 6
    // / 4 = 1.5 times (2, 0), or (3, 0).
    return onNormal * (Dot(v, onNormal) / squared);
}

Vector2 Vector2::SmoothDamp(const Vector2& current, const Vector2& target, Vector2& velocity, float smoothTime,
                            float maxSpeed, float deltaTime) {
    // Written as a negation so that a NaN deltaTime also returns here, with velocity untouched.
    if (!(deltaTime > 0.0f)) {
        return current;
    }
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // Approximates exp(-x) and stays between 0 and 1 for positive x, so long frames remain stable;
    // x = 0.1 gives about 0.905.
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);

    // Limiting the lag to maxSpeed * smoothTime is what caps the speed.
    const Vector2 change = ClampMagnitude(current - target, maxSpeed * smoothTime);
    const Vector2 clampedTarget = current - change;
    // Must use the old velocity, as both the new velocity and the output derive from temp.
    const Vector2 temp = (velocity + change * omega) * deltaTime;
    velocity = (velocity - temp * omega) * decay;
    Vector2 output = clampedTarget + (change + temp) * decay;

    // Past the goal means the goal now lies behind the output as seen from where we started.
    if (Dot(target - current, output - target) > 0.0f) {
        output = target;
        velocity = Zero();
    }
    return output;
}

}  // namespace rw
