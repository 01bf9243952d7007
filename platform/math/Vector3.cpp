/*
 * Works out vector lengths, angles, projections and damped motion, guarding the divisions that a
 * tiny or zero length would spoil. Normalized and Project share MinimumLength as the cut-off below
 * which they return zero. No call keeps state here; SmoothDamp carries its motion through the
 * velocity reference, which the caller must pass back unchanged on the next call.
 */
#include "platform/math/Vector3.h"

#include <algorithm>
#include <cmath>

namespace rw {

namespace {

// Shorter than this, a vector has no usable direction.
constexpr float MinimumLength = 1e-5f;

}  // namespace

float Vector3::Magnitude() const {
    return std::sqrt(SqrMagnitude());
}

Vector3 Vector3::Normalized() const {
    const float length = Magnitude();
    return length > MinimumLength ? *this / length : Zero();
}

bool Vector3::Approximately(const Vector3& a, const Vector3& b, float tolerance) {
    return (a - b).SqrMagnitude() <= tolerance * tolerance;
}

Vector3 Vector3::MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta) {
    const Vector3 difference = target - current;
    const float distance = difference.Magnitude();
    // With a negative step, equal points pass only the second test, which prevents a division by
    // zero.
    if (distance <= maxDistanceDelta || distance == 0.0f) {
        return target;
    }
    return current + difference * (maxDistanceDelta / distance);
}

Vector3 Vector3::ClampMagnitude(const Vector3& v, float maxLength) {
    const float squared = v.SqrMagnitude();
    if (squared <= maxLength * maxLength) {
        return v;
    }
    // Squared length exceeds the squared limit here, so the divisor is above zero.
    return v * (maxLength / std::sqrt(squared));
}

float Vector3::Angle(const Vector3& from, const Vector3& to) {
    // atan2 of the cross and dot products stays accurate for nearly parallel directions, where acos does not.
    const float cross = Cross(from, to).Magnitude();
    const float dot = Dot(from, to);
    if (cross == 0.0f && dot == 0.0f) {
        return 0.0f;
    }
    return std::atan2(cross, dot) * Mathf::Rad2Deg;
}

float Vector3::SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
    const float unsignedAngle = Angle(from, to);
    // Opposite directions have a zero cross product and so give +180.
    return Dot(Cross(from, to), axis) < 0.0f ? -unsignedAngle : unsignedAngle;
}

Vector3 Vector3::Project(const Vector3& v, const Vector3& onNormal) {
    const float squared = onNormal.SqrMagnitude();
    if (squared < MinimumLength * MinimumLength) {
        return Zero();
    }
    // Dividing by the squared length lets onNormal have any length: (3, 4, 0) on (2, 0, 0) scales
    // by 6/4 to (3, 0, 0).
    return onNormal * (Dot(v, onNormal) / squared);
}

Vector3 Vector3::ProjectOnPlane(const Vector3& v, const Vector3& planeNormal) {
    return v - Project(v, planeNormal);
}

Vector3 Vector3::SmoothDamp(const Vector3& current, const Vector3& target, Vector3& velocity, float smoothTime,
                            float maxSpeed, float deltaTime) {
    // Written as a negation so that NaN also returns here, with velocity untouched.
    if (!(deltaTime > 0.0f)) {
        return current;
    }
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // Approximates exp(-x) and stays at or below 1 for any positive step.
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);

    // Limiting the offset limits the speed: maxSpeed 10 with smoothTime 0.5 chases at most 5
    // units.
    const Vector3 change = ClampMagnitude(current - target, maxSpeed * smoothTime);
    const Vector3 clampedTarget = current - change;
    const Vector3 temp = (velocity + change * omega) * deltaTime;
    velocity = (velocity - temp * omega) * decay;
    Vector3 output = clampedTarget + (change + temp) * decay;

    // Past the goal means the goal now lies behind the output as seen from where we started.
    if (Dot(target - current, output - target) > 0.0f) {
        output = target;
        velocity = Zero();
    }
    return output;
}

}  // namespace rw
