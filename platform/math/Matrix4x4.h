#pragma once

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace rw {

// A 4x4 transform acting on column vectors (M * p), stored column by column so Data() goes to OpenGL as is
// (glUniformMatrix4fv with transpose = GL_FALSE). Element access is (row, column).
//
// Perspective, Ortho and LookAt build the usual OpenGL matrices: the camera looks down its own -Z and clip-space
// depth runs from -1 at zNear to +1 at zFar.
class Matrix4x4 {
public:
    // Default-constructed as the identity, so an unset transform leaves things where they are.
    constexpr Matrix4x4() : _m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1} {}

    static constexpr Matrix4x4 Identity() { return {}; }
    static Matrix4x4 Zero();
    // Scale first, then rotate, then move: the local-to-parent matrix of a transform.
    static Matrix4x4 TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale);
    static Matrix4x4 Translate(const Vector3& offset);
    // Expects a unit quaternion.
    static Matrix4x4 Rotate(const Quaternion& rotation);
    static Matrix4x4 Scale(const Vector3& scale);

    // fovY in degrees, aspect = width / height, 0 < zNear < zFar.
    static Matrix4x4 Perspective(float fovY, float aspect, float zNear, float zFar);
    static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);
    // World-to-view matrix of a camera at eye looking at target. Falls back to another up when up is parallel to
    // the view direction, and to a plain move when eye and target coincide.
    static Matrix4x4 LookAt(const Vector3& eye, const Vector3& target, const Vector3& up);

    constexpr float& operator()(int row, int column) { return _m[column * 4 + row]; }
    constexpr float operator()(int row, int column) const { return _m[column * 4 + row]; }
    // 16 floats, column by column.
    const float* Data() const { return _m; }

    // a * b applies b first.
    Matrix4x4 operator*(const Matrix4x4& b) const;
    bool operator==(const Matrix4x4& o) const;
    static bool Approximately(const Matrix4x4& a, const Matrix4x4& b, float tolerance = Mathf::Epsilon);

    // Full transform with the divide by w, for projections; points with w = 0 come back undivided.
    Vector3 MultiplyPoint(const Vector3& point) const;
    // Affine transform, ignoring the bottom row: the fast path for object transforms.
    Vector3 MultiplyPoint3x4(const Vector3& point) const;
    // Directions: rotation and scale, no translation.
    Vector3 MultiplyVector(const Vector3& vector) const;

    float Determinant() const;
    // The general inverse; a singular matrix gives Zero(), which callers can test with Determinant() first.
    Matrix4x4 Inverse() const;
    Matrix4x4 Transpose() const;

private:
    float _m[16];
};

}  // namespace rw
