#include "platform/math/Quaternion.h"

#include <algorithm>
#include <cmath>

namespace rw {

namespace {

// Euler decomposition runs in double: near the poles it subtracts nearly equal terms, and float rounding there
// would show in an inspector as angles off by hundredths of a degree.
struct QuaternionD {
    double x;
    double y;
    double z;
    double w;

    QuaternionD operator*(const QuaternionD& b) const {
        return {w * b.x + x * b.w + y * b.z - z * b.y, w * b.y - x * b.z + y * b.w + z * b.x,
                w * b.z + x * b.y - y * b.x + z * b.w, w * b.w - x * b.x - y * b.y - z * b.z};
    }
};

constexpr double DegreesPerRadian = 180.0 / 3.14159265358979323846;

// Beyond this |sin x| the Y and Z turns are too close to the same axis to tell apart.
constexpr double PoleSine = 0.9999;

QuaternionD TurnAbout(double degrees, double ax, double ay, double az) {
    const double half = degrees / DegreesPerRadian * 0.5;
    const double s = std::sin(half);
    return {ax * s, ay * s, az * s, std::cos(half)};
}

// Into [0, 360) for an inspector: -0 and anything a rounding step below 360 read as 0.
float WrapDegrees(double degrees) {
    double wrapped = std::fmod(degrees, 360.0);
    if (wrapped < 0.0) {
        wrapped += 360.0;
    }
    if (wrapped >= 360.0 - 1e-4 || wrapped == 0.0) {
        return 0.0f;
    }
    const float narrowed = static_cast<float>(wrapped);
    return narrowed >= 360.0f ? 0.0f : narrowed;
}

// Euler angles of q with, at the poles, z pinned to poleZ.
Vector3 Decompose(const Quaternion& q, float poleZ) {
    double x = q.x;
    double y = q.y;
    double z = q.z;
    double w = q.w;
    const double length = std::sqrt(x * x + y * y + z * z + w * w);
    if (length < 1e-12) {
        return Vector3::Zero();
    }
    x /= length;
    y /= length;
    z /= length;
    w /= length;

    // The entries of the rotation matrix Ry(b) * Rx(a) * Rz(c) that the angles are read from.
    const double m02 = 2.0 * (x * z + w * y);
    const double m22 = 1.0 - 2.0 * (x * x + y * y);
    const double m12 = 2.0 * (y * z - w * x);
    const double m10 = 2.0 * (x * y + w * z);
    const double m11 = 1.0 - 2.0 * (x * x + z * z);

    // Rounding can take the entry a hair past 1; clamped, it still tells whether we are at a pole.
    const double sinX = std::clamp(-m12, -1.0, 1.0);
    if (std::fabs(sinX) <= PoleSine) {
        // atan2 rather than asin: asin loses half its digits as x nears 90.
        const double angleX = std::atan2(sinX, std::sqrt(m02 * m02 + m22 * m22)) * DegreesPerRadian;
        const double angleY = std::atan2(m02, m22) * DegreesPerRadian;
        const double angleZ = std::atan2(m10, m11) * DegreesPerRadian;
        return {WrapDegrees(angleX), WrapDegrees(angleY), WrapDegrees(angleZ)};
    }

    // With z pinned to c, what is left once z is undone, q * Rz(-c), is Ry(b) * Rx(a): exactly so at the pole, and
    // near it whenever c is the z the angles were set with. Reading a and b from entries of full size keeps both
    // accurate there, so a hint with the right z gives back the very angles it was set from (even an x a little
    // past 90); with another z, this is the nearest such pair.
    const QuaternionD unit{x, y, z, w};
    const QuaternionD p = unit * TurnAbout(-poleZ, 0.0, 0.0, 1.0);
    const double p12 = 2.0 * (p.y * p.z - p.w * p.x);
    const double p11 = 1.0 - 2.0 * (p.x * p.x + p.z * p.z);
    const double p20 = 2.0 * (p.x * p.z - p.w * p.y);
    const double p00 = 1.0 - 2.0 * (p.y * p.y + p.z * p.z);
    const double poleX = std::atan2(-p12, p11) * DegreesPerRadian;
    const double poleY = std::atan2(-p20, p00) * DegreesPerRadian;
    return {WrapDegrees(poleX), WrapDegrees(poleY), WrapDegrees(poleZ)};
}

}  // namespace

Quaternion Quaternion::Inverse(const Quaternion& q) {
    const float squared = Dot(q, q);
    if (squared < 1e-12f) {
        return Identity();
    }
    return {-q.x / squared, -q.y / squared, -q.z / squared, q.w / squared};
}

Quaternion Quaternion::Normalized() const {
    const float length = std::sqrt(Dot(*this, *this));
    if (length < 1e-6f) {
        return Identity();
    }
    return {x / length, y / length, z / length, w / length};
}

float Quaternion::Angle(const Quaternion& a, const Quaternion& b) {
    // The turn between them is conj(a) * b; its vector and scalar parts give the half angle. atan2 is exact
    // near 0, where acos of the dot product would round small turns up to hundredths of a degree.
    const Quaternion difference = Quaternion{-a.x, -a.y, -a.z, a.w} * b;
    const float vectorLength = Vector3{difference.x, difference.y, difference.z}.Magnitude();
    return 2.0f * std::atan2(vectorLength, std::fabs(difference.w)) * Mathf::Rad2Deg;
}

bool Quaternion::Approximately(const Quaternion& a, const Quaternion& b, float maxDegrees) {
    return Angle(a, b) <= maxDegrees;
}

Quaternion Quaternion::AngleAxis(float degrees, const Vector3& axis) {
    const Vector3 unit = axis.Normalized();
    if (unit == Vector3::Zero()) {
        return Identity();
    }
    const float half = degrees * Mathf::Deg2Rad * 0.5f;
    const float s = std::sin(half);
    return {unit.x * s, unit.y * s, unit.z * s, std::cos(half)};
}

void Quaternion::ToAngleAxis(float& degrees, Vector3& axis) const {
    const Quaternion unit = Normalized();
    const Vector3 vector{unit.x, unit.y, unit.z};
    const float vectorLength = vector.Magnitude();
    if (vectorLength < 1e-7f) {
        degrees = 0.0f;
        axis = Vector3::Right();
        return;
    }
    degrees = 2.0f * std::atan2(vectorLength, unit.w) * Mathf::Rad2Deg;
    axis = vector / vectorLength;
}

Quaternion Quaternion::Euler(const Vector3& degrees) {
    return Euler(degrees.x, degrees.y, degrees.z);
}

Quaternion Quaternion::Euler(float x, float y, float z) {
    return AngleAxis(y, Vector3::Up()) * AngleAxis(x, Vector3::Right()) * AngleAxis(z, Vector3::Forward());
}

Vector3 Quaternion::EulerAngles() const {
    return Decompose(*this, 0.0f);
}

Vector3 Quaternion::EulerAnglesNear(const Vector3& hint) const {
    return Decompose(*this, WrapDegrees(hint.z));
}

Quaternion Quaternion::LookRotation(const Vector3& forward, const Vector3& up) {
    const Vector3 f = forward.Normalized();
    if (f == Vector3::Zero()) {
        return Identity();
    }
    const Vector3 side = Vector3::Cross(up, f);
    if (side.SqrMagnitude() < 1e-10f) {
        return FromToRotation(Vector3::Forward(), f);
    }
    const Vector3 r = side.Normalized();
    const Vector3 u = Vector3::Cross(f, r);

    // The rotation matrix has columns r, u, f; read the quaternion from its largest diagonal term for accuracy.
    const float m00 = r.x, m10 = r.y, m20 = r.z;
    const float m01 = u.x, m11 = u.y, m21 = u.z;
    const float m02 = f.x, m12 = f.y, m22 = f.z;
    const float trace = m00 + m11 + m22;
    Quaternion q;
    if (trace > 0.0f) {
        const float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        const float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        const float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        const float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.Normalized();
}

Quaternion Quaternion::FromToRotation(const Vector3& from, const Vector3& to) {
    const Vector3 a = from.Normalized();
    const Vector3 b = to.Normalized();
    if (a == Vector3::Zero() || b == Vector3::Zero()) {
        return Identity();
    }
    const Vector3 cross = Vector3::Cross(a, b);
    const float degrees = std::atan2(cross.Magnitude(), Vector3::Dot(a, b)) * Mathf::Rad2Deg;
    // Below this the cross product is too short for AngleAxis to take a direction from.
    if (cross.SqrMagnitude() > 1e-10f) {
        return AngleAxis(degrees, cross);
    }
    if (degrees < 90.0f) {
        return Identity();
    }
    // Opposite directions: any axis perpendicular to from will do; take one that is far from parallel to it.
    Vector3 axis = Vector3::Cross(Vector3::Right(), a);
    if (axis.SqrMagnitude() < 1e-6f) {
        axis = Vector3::Cross(Vector3::Up(), a);
    }
    return AngleAxis(180.0f, axis);
}

Quaternion Quaternion::Slerp(const Quaternion& a, const Quaternion& b, float t) {
    return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    float cosine = Dot(a, b);
    Quaternion end = b;
    if (cosine < 0.0f) {
        cosine = -cosine;
        end = {-b.x, -b.y, -b.z, -b.w};
    }
    float weightA = 1.0f - t;
    float weightB = t;
    // Nearly equal rotations: sin(theta) underflows the weights' accuracy, and a straight blend is exact enough.
    if (cosine < 0.9995f) {
        const float theta = std::acos(std::min(cosine, 1.0f));
        const float sine = std::sin(theta);
        weightA = std::sin((1.0f - t) * theta) / sine;
        weightB = std::sin(t * theta) / sine;
    }
    return Quaternion{weightA * a.x + weightB * end.x, weightA * a.y + weightB * end.y, weightA * a.z + weightB * end.z,
                      weightA * a.w + weightB * end.w}
        .Normalized();
}

Quaternion Quaternion::Lerp(const Quaternion& a, const Quaternion& b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::LerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    const float sign = Dot(a, b) < 0.0f ? -1.0f : 1.0f;
    const float weightA = 1.0f - t;
    const float weightB = t * sign;
    return Quaternion{weightA * a.x + weightB * b.x, weightA * a.y + weightB * b.y, weightA * a.z + weightB * b.z,
                      weightA * a.w + weightB * b.w}
        .Normalized();
}

Quaternion Quaternion::RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees) {
    const float angle = Angle(from, to);
    if (angle == 0.0f || angle <= maxDegrees) {
        return to;
    }
    return SlerpUnclamped(from, to, maxDegrees / angle);
}

}  // namespace rw
