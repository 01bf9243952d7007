/*
 * Builds 4x4 transforms, combines and inverts them, and applies them to points and directions. The
 * builders start from the identity that the constructor gives, or from Zero(), and write only the
 * entries that differ. Products and points treat vectors as columns, so translation sits in column
 * 3 and the rightmost factor acts first. Determinant and Inverse share one set of 2x2 minors
 * computed in double, and results return to float only at the end. The operations return new
 * values and leave their operands alone.
 */
#include "platform/math/Matrix4x4.h"

#include <cmath>

namespace rw {

// The default constructor yields the identity, so the ones on the diagonal have to be cleared
// explicitly.
Matrix4x4 Matrix4x4::Zero() {
    Matrix4x4 m;
    for (int column = 0; column < 4; ++column) {
        for (int row = 0; row < 4; ++row) {
            m(row, column) = 0.0f;
        }
    }
    return m;
}

// Same result as Translate * Rotate * Scale without the two full products. Scaling on the right
// multiplies whole columns of the rotation, so with scale.x = 2 the first column becomes 2 long
// and local (1, 0, 0) lands 2 units from position. Multiplying rows instead would scale after
// rotating.
Matrix4x4 Matrix4x4::TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale) {
    Matrix4x4 m = Rotate(rotation);
    const float factors[3] = {scale.x, scale.y, scale.z};
    for (int column = 0; column < 3; ++column) {
        for (int row = 0; row < 3; ++row) {
            m(row, column) *= factors[column];
        }
    }
    m(0, 3) = position.x;
    m(1, 3) = position.y;
    m(2, 3) = position.z;
    return m;
}

Matrix4x4 Matrix4x4::Translate(const Vector3& offset) {
    Matrix4x4 m;
    m(0, 3) = offset.x;
    m(1, 3) = offset.y;
    m(2, 3) = offset.z;
    return m;
}

Matrix4x4 Matrix4x4::Rotate(const Quaternion& q) {
    const float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    const float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    const float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    Matrix4x4 m;
    // The quaternion is not normalised here; another length would distort the matrix rather than
    // just rotate. For 90 degrees about Z, z = w = 0.7071, so zz = wz = 0.5, giving m(0, 0) = 0
    // and m(1, 0) = 1: (1, 0, 0) goes to (0, 1, 0).
    m(0, 0) = 1.0f - 2.0f * (yy + zz);
    m(0, 1) = 2.0f * (xy - wz);
    m(0, 2) = 2.0f * (xz + wy);
    m(1, 0) = 2.0f * (xy + wz);
    m(1, 1) = 1.0f - 2.0f * (xx + zz);
    m(1, 2) = 2.0f * (yz - wx);
    m(2, 0) = 2.0f * (xz - wy);
    m(2, 1) = 2.0f * (yz + wx);
    m(2, 2) = 1.0f - 2.0f * (xx + yy);
    return m;
}

Matrix4x4 Matrix4x4::Scale(const Vector3& scale) {
    Matrix4x4 m;
    m(0, 0) = scale.x;
    m(1, 1) = scale.y;
    m(2, 2) = scale.z;
    return m;
}

Matrix4x4 Matrix4x4::Perspective(float fovY, float aspect, float zNear, float zFar) {
    const float focal = 1.0f / std::tan(fovY * Mathf::Deg2Rad * 0.5f);
    // Starts from zero, not the identity, because m(3, 3) must be 0 for w to depend on depth
    // alone.
    Matrix4x4 m = Zero();
    m(0, 0) = focal / aspect;
    m(1, 1) = focal;
    // With zNear = 1 and zFar = 3 these two entries are -2 and -3. A point at z = -1 gets depth -1
    // and w 1, one at z = -3 gets depth 3 and w 3, so after the divide they sit at -1 and +1.
    m(2, 2) = (zFar + zNear) / (zNear - zFar);
    m(2, 3) = 2.0f * zFar * zNear / (zNear - zFar);
    m(3, 2) = -1.0f;
    return m;
}

// Each axis is scaled to a width of 2 and then shifted to centre on 0: left = 0 and right = 800
// give x / 400 - 1. Opposite bounds must differ, or the divisions have a zero denominator. The
// bottom row stays 0, 0, 0, 1, so w remains 1.
Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float zNear, float zFar) {
    Matrix4x4 m;
    m(0, 0) = 2.0f / (right - left);
    m(1, 1) = 2.0f / (top - bottom);
    m(2, 2) = -2.0f / (zFar - zNear);
    m(0, 3) = -(right + left) / (right - left);
    m(1, 3) = -(top + bottom) / (top - bottom);
    m(2, 3) = -(zFar + zNear) / (zFar - zNear);
    return m;
}

Matrix4x4 Matrix4x4::LookAt(const Vector3& eye, const Vector3& target, const Vector3& up) {
    const Vector3 f = (target - eye).Normalized();
    if (f == Vector3::Zero()) {
        return Translate(-eye);
    }
    Vector3 s = Vector3::Cross(f, up).Normalized();
    if (s == Vector3::Zero()) {
        // Looking straight along up: any up across the view will do, and Forward is across a vertical view.
        const Vector3 fallback = std::fabs(f.z) < 0.9f ? Vector3::Forward() : Vector3::Up();
        s = Vector3::Cross(f, fallback).Normalized();
    }
    // s and f are perpendicular unit vectors, so u is already unit length. It replaces the
    // caller's up, which need not be perpendicular to the view.
    const Vector3 u = Vector3::Cross(s, f);
    Matrix4x4 m;
    // The camera axes go in as rows, which is the transpose, and so the inverse, of the camera's
    // own rotation. The third row is -f because the view looks down -Z.
    m(0, 0) = s.x;
    m(0, 1) = s.y;
    m(0, 2) = s.z;
    m(1, 0) = u.x;
    m(1, 1) = u.y;
    m(1, 2) = u.z;
    m(2, 0) = -f.x;
    m(2, 1) = -f.y;
    m(2, 2) = -f.z;
    // Moves eye to the origin after the rotation, hence dot products with the rotated axes rather
    // than plain -eye. The third is positive because its row is already negated.
    m(0, 3) = -Vector3::Dot(s, eye);
    m(1, 3) = -Vector3::Dot(u, eye);
    m(2, 3) = Vector3::Dot(f, eye);
    return m;
}

Matrix4x4 Matrix4x4::operator*(const Matrix4x4& b) const {
    Matrix4x4 product;
    for (int column = 0; column < 4; ++column) {
        for (int row = 0; row < 4; ++row) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k) {
                sum += (*this)(row, k) * b(k, column);
            }
            product(row, column) = sum;
        }
    }
    return product;
}

// Exact float comparison: 0 equals -0, and a matrix holding a NaN is not equal even to itself.
bool Matrix4x4::operator==(const Matrix4x4& o) const {
    for (int i = 0; i < 16; ++i) {
        if (_m[i] != o._m[i]) {
            return false;
        }
    }
    return true;
}

bool Matrix4x4::Approximately(const Matrix4x4& a, const Matrix4x4& b, float tolerance) {
    for (int i = 0; i < 16; ++i) {
        if (!Mathf::Approximately(a._m[i], b._m[i], tolerance)) {
            return false;
        }
    }
    return true;
}

Vector3 Matrix4x4::MultiplyPoint(const Vector3& p) const {
    const Matrix4x4& m = *this;
    const Vector3 result{m(0, 0) * p.x + m(0, 1) * p.y + m(0, 2) * p.z + m(0, 3),
                         m(1, 0) * p.x + m(1, 1) * p.y + m(1, 2) * p.z + m(1, 3),
                         m(2, 0) * p.x + m(2, 1) * p.y + m(2, 2) * p.z + m(2, 3)};
    // For a Perspective matrix w is -p.z, so a point at z = -2 is divided by 2. Behind the camera
    // w is negative and the divide still happens, flipping x and y.
    const float w = m(3, 0) * p.x + m(3, 1) * p.y + m(3, 2) * p.z + m(3, 3);
    return w != 0.0f ? result / w : result;
}

// Matches MultiplyPoint only while the bottom row is 0, 0, 0, 1, as TRS, LookAt and Ortho leave
// it; a Perspective matrix needs the divide.
Vector3 Matrix4x4::MultiplyPoint3x4(const Vector3& p) const {
    const Matrix4x4& m = *this;
    return {m(0, 0) * p.x + m(0, 1) * p.y + m(0, 2) * p.z + m(0, 3),
            m(1, 0) * p.x + m(1, 1) * p.y + m(1, 2) * p.z + m(1, 3),
            m(2, 0) * p.x + m(2, 1) * p.y + m(2, 2) * p.z + m(2, 3)};
}

// Leaves out column 3. Under uneven scale, surface normals need the inverse transpose instead to
// stay perpendicular.
Vector3 Matrix4x4::MultiplyVector(const Vector3& v) const {
    const Matrix4x4& m = *this;
    return {m(0, 0) * v.x + m(0, 1) * v.y + m(0, 2) * v.z, m(1, 0) * v.x + m(1, 1) * v.y + m(1, 2) * v.z,
            m(2, 0) * v.x + m(2, 1) * v.y + m(2, 2) * v.z};
}

namespace {

// The 2x2 minors of the top two rows (s) and the bottom two rows (c), pairing columns in the same order; every
// cofactor of the 4x4 is a short sum of their products. Double, because a projection matrix mixes terms of very
// different sizes.
struct Minors {
    // The indices stand for column pairs 01, 02, 03, 12, 13, 23, so s[i] and c[5 - i] together
    // cover all four columns. DeterminantOf and Inverse rely on this order.
    double s[6];
    double c[6];
};

Minors ComputeMinors(const Matrix4x4& m) {
    // Widening before multiplying keeps each product of two floats exact; only the subtractions
    // can round.
    auto a = [&m](int row, int column) { return static_cast<double>(m(row, column)); };
    Minors minors{};
    minors.s[0] = a(0, 0) * a(1, 1) - a(1, 0) * a(0, 1);
    minors.s[1] = a(0, 0) * a(1, 2) - a(1, 0) * a(0, 2);
    minors.s[2] = a(0, 0) * a(1, 3) - a(1, 0) * a(0, 3);
    minors.s[3] = a(0, 1) * a(1, 2) - a(1, 1) * a(0, 2);
    minors.s[4] = a(0, 1) * a(1, 3) - a(1, 1) * a(0, 3);
    minors.s[5] = a(0, 2) * a(1, 3) - a(1, 2) * a(0, 3);
    minors.c[0] = a(2, 0) * a(3, 1) - a(3, 0) * a(2, 1);
    minors.c[1] = a(2, 0) * a(3, 2) - a(3, 0) * a(2, 2);
    minors.c[2] = a(2, 0) * a(3, 3) - a(3, 0) * a(2, 3);
    minors.c[3] = a(2, 1) * a(3, 2) - a(3, 1) * a(2, 2);
    minors.c[4] = a(2, 1) * a(3, 3) - a(3, 1) * a(2, 3);
    minors.c[5] = a(2, 2) * a(3, 3) - a(3, 2) * a(2, 3);
    return minors;
}

// Expands along the top two rows, pairing each minor with the one on the other two columns. For
// Scale(2, 3, 4) only s[0] * c[5] = 6 * 4 = 24 is nonzero.
double DeterminantOf(const Minors& n) {
    return n.s[0] * n.c[5] - n.s[1] * n.c[4] + n.s[2] * n.c[3] + n.s[3] * n.c[2] - n.s[4] * n.c[1] + n.s[5] * n.c[0];
}

}  // namespace

// Narrowing can turn a tiny determinant into 0: a uniform scale of 1e-16 gives about 1e-48, below
// the smallest float, while Inverse tests the double and still inverts it.
float Matrix4x4::Determinant() const {
    return static_cast<float>(DeterminantOf(ComputeMinors(*this)));
}

Matrix4x4 Matrix4x4::Inverse() const {
    const Minors n = ComputeMinors(*this);
    const double determinant = DeterminantOf(n);
    // Compared with exact zero, not a tolerance, because small scales are valid: a uniform 0.001
    // has determinant 1e-9 and inverts well. The finite test stops NaN or infinite input.
    if (determinant == 0.0 || !std::isfinite(determinant)) {
        return Zero();
    }
    auto a = [this](int row, int column) { return static_cast<double>((*this)(row, column)); };
    const double* s = n.s;
    const double* c = n.c;
    // The cofactors, already transposed, so they are indexed like the result. The left two columns
    // use the bottom minors c and the right two the top minors s. For Scale(2, 3, 4), entry (0, 0)
    // is 3 * 4 = 12, and 12 / 24 gives 0.5.
    const double inverse[4][4] = {
        {a(1, 1) * c[5] - a(1, 2) * c[4] + a(1, 3) * c[3], -a(0, 1) * c[5] + a(0, 2) * c[4] - a(0, 3) * c[3],
         a(3, 1) * s[5] - a(3, 2) * s[4] + a(3, 3) * s[3], -a(2, 1) * s[5] + a(2, 2) * s[4] - a(2, 3) * s[3]},
        {-a(1, 0) * c[5] + a(1, 2) * c[2] - a(1, 3) * c[1], a(0, 0) * c[5] - a(0, 2) * c[2] + a(0, 3) * c[1],
         -a(3, 0) * s[5] + a(3, 2) * s[2] - a(3, 3) * s[1], a(2, 0) * s[5] - a(2, 2) * s[2] + a(2, 3) * s[1]},
        {a(1, 0) * c[4] - a(1, 1) * c[2] + a(1, 3) * c[0], -a(0, 0) * c[4] + a(0, 1) * c[2] - a(0, 3) * c[0],
         a(3, 0) * s[4] - a(3, 1) * s[2] + a(3, 3) * s[0], -a(2, 0) * s[4] + a(2, 1) * s[2] - a(2, 3) * s[0]},
        {-a(1, 0) * c[3] + a(1, 1) * c[1] - a(1, 2) * c[0], a(0, 0) * c[3] - a(0, 1) * c[1] + a(0, 2) * c[0],
         -a(3, 0) * s[3] + a(3, 1) * s[1] - a(3, 2) * s[0], a(2, 0) * s[3] - a(2, 1) * s[1] + a(2, 2) * s[0]},
    };
    Matrix4x4 result;
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            result(row, column) = static_cast<float>(inverse[row][column] / determinant);
        }
    }
    return result;
}

// For a pure rotation this equals the inverse at far less cost.
Matrix4x4 Matrix4x4::Transpose() const {
    Matrix4x4 result;
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            result(row, column) = (*this)(column, row);
        }
    }
    return result;
}

}  // namespace rw
