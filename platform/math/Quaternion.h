#pragma once

#include "platform/math/Vector3.h"

namespace rw {

// A rotation as a unit quaternion (x, y, z vector part, w scalar part). a * b applies b first, then a.
//
// Euler angles (x, y, z) are degrees about the parent's fixed axes, applied Z first, then X, then Y:
// Euler(x, y, z) == AngleAxis(y, Up) * AngleAxis(x, Right) * AngleAxis(z, Forward). Positive angles turn by the
// right-hand rule about the standard formulas, so +90 about Up takes Forward to Right, +90 about Right takes Up to
// Forward, and +90 about Forward takes Right to Up.
struct Quaternion {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    // Default-constructed as the identity, so an unset rotation is "no rotation" rather than invalid.
    constexpr Quaternion() = default;
    constexpr Quaternion(float x, float y, float z, float w) : x(x), y(y), z(z), w(w) {}

    static constexpr Quaternion Identity() { return {0.0f, 0.0f, 0.0f, 1.0f}; }

    // Composition: the result applies b, then a.
    constexpr Quaternion operator*(const Quaternion& b) const {
        return {w * b.x + x * b.w + y * b.z - z * b.y, w * b.y - x * b.z + y * b.w + z * b.x,
                w * b.z + x * b.y - y * b.x + z * b.w, w * b.w - x * b.x - y * b.y - z * b.z};
    }
    constexpr Quaternion& operator*=(const Quaternion& b) { return *this = *this * b; }
    // Rotates a vector; expects a unit quaternion.
    constexpr Vector3 operator*(const Vector3& v) const {
        const Vector3 axis{x, y, z};
        const Vector3 t = Vector3::Cross(axis, v) * 2.0f;
        return v + t * w + Vector3::Cross(axis, t);
    }
    // Exact, component by component: q and -q compare unequal here though they are the same rotation; use
    // Approximately to ask whether two rotations agree.
    constexpr bool operator==(const Quaternion& o) const = default;

    static constexpr float Dot(const Quaternion& a, const Quaternion& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    // The reverse rotation; for a zero quaternion, the identity.
    static Quaternion Inverse(const Quaternion& q);
    // Unit length, or the identity when q is too short to normalise.
    Quaternion Normalized() const;
    static Quaternion Normalize(const Quaternion& q) { return q.Normalized(); }

    // Angle of the turn from a to b, degrees in [0, 180].
    static float Angle(const Quaternion& a, const Quaternion& b);
    // True when a and b turn to within maxDegrees of each other; q and -q count as the same rotation.
    static bool Approximately(const Quaternion& a, const Quaternion& b, float maxDegrees = 1e-2f);

    // Turn of degrees about axis (which need not be unit length); the identity for a zero axis.
    static Quaternion AngleAxis(float degrees, const Vector3& axis);
    // The angle (degrees, [0, 360)) and unit axis of this rotation; the axis is Right for the identity.
    void ToAngleAxis(float& degrees, Vector3& axis) const;

    static Quaternion Euler(const Vector3& degrees);
    static Quaternion Euler(float x, float y, float z);
    // Decomposes into Euler angles, each in [0, 360); away from the poles x is read in [-90, 90] (so 270..360 for
    // a negative x). At the poles (|sin x| > 0.9999, where y and z turn about nearly the same axis) z reads as 0
    // and the turn goes into y.
    Vector3 EulerAngles() const;
    // Like EulerAngles, except at the poles, where it keeps z equal to hint.z (wrapped into [0, 360)) and solves x
    // and y for it; a hint with the z the rotation was set with gives back the set angles. An inspector passes the
    // angles it showed last, so a deck set to (-90, 90, 90) reads back as (270, 90, 90), not (270, 180, 0).
    Vector3 EulerAnglesNear(const Vector3& hint) const;

    // Rotation whose Forward points along forward and whose Up lies in the plane of forward and up. A zero forward
    // gives the identity; an up parallel to forward falls back to the shortest turn from Forward.
    static Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vector3::Up());
    // Shortest turn taking the direction from onto the direction to; for opposite directions, a half turn about
    // some axis perpendicular to from.
    static Quaternion FromToRotation(const Vector3& from, const Vector3& to);

    // Spherical interpolation the short way round at constant angular speed; t is clamped to [0, 1].
    static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
    static Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
    // Cheaper, non-constant-speed interpolation the short way round, normalised; t is clamped to [0, 1].
    static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t);
    static Quaternion LerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
    // Turns from towards to by at most maxDegrees, never past it.
    static Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees);
};

}  // namespace rw
