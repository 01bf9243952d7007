#pragma once

#include "platform/math/Mathf.h"

namespace rw {

// A 2D point or direction: UI positions and sizes, screen points, flat offsets. X right, Y up.
struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vector2() = default;
    constexpr Vector2(float x, float y) : x(x), y(y) {}

    static constexpr Vector2 Zero() { return {0.0f, 0.0f}; }
    static constexpr Vector2 One() { return {1.0f, 1.0f}; }
    static constexpr Vector2 Up() { return {0.0f, 1.0f}; }
    static constexpr Vector2 Down() { return {0.0f, -1.0f}; }
    static constexpr Vector2 Right() { return {1.0f, 0.0f}; }
    static constexpr Vector2 Left() { return {-1.0f, 0.0f}; }

    constexpr Vector2 operator+(const Vector2& o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(const Vector2& o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vector2& operator+=(const Vector2& o) { return *this = *this + o; }
    constexpr Vector2& operator-=(const Vector2& o) { return *this = *this - o; }
    constexpr Vector2& operator*=(float s) { return *this = *this * s; }
    constexpr Vector2& operator/=(float s) { return *this = *this / s; }
    friend constexpr Vector2 operator*(float s, const Vector2& v) { return v * s; }
    // Exact comparison; use Approximately for computed values.
    constexpr bool operator==(const Vector2& o) const = default;

    float Magnitude() const;
    constexpr float SqrMagnitude() const { return x * x + y * y; }
    // Unit vector in the same direction, or zero for a vector too short to have one.
    Vector2 Normalized() const;

    static constexpr float Dot(const Vector2& a, const Vector2& b) { return a.x * b.x + a.y * b.y; }
    static constexpr Vector2 Scale(const Vector2& a, const Vector2& b) { return {a.x * b.x, a.y * b.y}; }
    static constexpr Vector2 Min(const Vector2& a, const Vector2& b) {
        return {a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y};
    }
    static constexpr Vector2 Max(const Vector2& a, const Vector2& b) {
        return {a.x > b.x ? a.x : b.x, a.y > b.y ? a.y : b.y};
    }
    static constexpr Vector2 Lerp(const Vector2& a, const Vector2& b, float t) {
        return LerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    static constexpr Vector2 LerpUnclamped(const Vector2& a, const Vector2& b, float t) { return a + (b - a) * t; }
    // Distance within tolerance (absolute, in the vector's own units).
    static bool Approximately(const Vector2& a, const Vector2& b, float tolerance = Mathf::Epsilon);

    static float Distance(const Vector2& a, const Vector2& b) { return (b - a).Magnitude(); }
    static Vector2 MoveTowards(const Vector2& current, const Vector2& target, float maxDistanceDelta);
    static Vector2 ClampMagnitude(const Vector2& v, float maxLength);
    // Unsigned angle between the two directions in degrees, [0, 180]; 0 when either is zero.
    static float Angle(const Vector2& from, const Vector2& to);
    // Angle from one direction to the other, positive counter-clockwise (from Right towards Up), (-180, 180].
    static float SignedAngle(const Vector2& from, const Vector2& to);
    // The part of v along onNormal; zero when onNormal is zero.
    static Vector2 Project(const Vector2& v, const Vector2& onNormal);
    // Vector version of Mathf::SmoothDamp; the cap applies to the speed, not to each axis.
    static Vector2 SmoothDamp(const Vector2& current, const Vector2& target, Vector2& velocity, float smoothTime,
                              float maxSpeed = Mathf::Infinity, float deltaTime = 1.0f / 60.0f);
};

}  // namespace rw
