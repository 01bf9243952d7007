#include "platform/physics/bullet/ShapeOverlap.h"

#include <cfloat>
#include <cmath>

#include <BulletCollision/BroadphaseCollision/btBroadphaseProxy.h>
#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>

namespace rw::bullet {

namespace {

// Bullet's box-box test widens the projections on the edge-by-edge axes by this much per unit of cosine, and
// lets a separation of float epsilon on them pass, so that nearly parallel edges never split boxes that really
// meet. The same slack here keeps exactly the pairs that touched before touching now.
constexpr float EdgeAxisWidening = 1.0e-5f;
constexpr float EdgeAxisSlack = FLT_EPSILON;

// The other two axes of `axis`, in increasing order.
constexpr int Other[3][2] = {{1, 2}, {0, 2}, {0, 1}};

float Dot(const btVector3& a, const btVector3& b) {
    return a.x() * b.x() + a.y() * b.y() + a.z() * b.z();
}

// An edge-by-edge axis separates the boxes when the projections miss by more than the slack, or miss at all on an
// axis of real length (edges not parallel).
bool EdgeAxisSeparates(float centerDistance, float reach, float axisLength) {
    const float gap = std::fabs(centerDistance) - reach;
    if (gap > EdgeAxisSlack) {
        return true;
    }
    return axisLength > EdgeAxisSlack && gap > 0.0f;
}

}  // namespace

bool ShapeOverlap::Touching(const btCollisionShape& a, const btTransform& poseA, const btCollisionShape& b,
                            const btTransform& poseB) {
    const bool aBox = a.getShapeType() == BOX_SHAPE_PROXYTYPE;
    const bool bBox = b.getShapeType() == BOX_SHAPE_PROXYTYPE;
    const bool aSphere = a.getShapeType() == SPHERE_SHAPE_PROXYTYPE;
    const bool bSphere = b.getShapeType() == SPHERE_SHAPE_PROXYTYPE;
    if (aBox && bBox) {
        return BoxBox(static_cast<const btBoxShape&>(a).getHalfExtentsWithMargin(), poseA,
                      static_cast<const btBoxShape&>(b).getHalfExtentsWithMargin(), poseB);
    }
    if (aSphere && bSphere) {
        return SphereSphere(poseA.getOrigin(), static_cast<const btSphereShape&>(a).getRadius(), poseB.getOrigin(),
                            static_cast<const btSphereShape&>(b).getRadius());
    }
    if (aSphere && bBox) {
        const auto& box = static_cast<const btBoxShape&>(b);
        return SphereBox(poseA.getOrigin(), static_cast<const btSphereShape&>(a).getRadius(),
                         box.getHalfExtentsWithoutMargin(), box.getMargin(), poseB);
    }
    if (aBox && bSphere) {
        const auto& box = static_cast<const btBoxShape&>(a);
        return SphereBox(poseB.getOrigin(), static_cast<const btSphereShape&>(b).getRadius(),
                         box.getHalfExtentsWithoutMargin(), box.getMargin(), poseA);
    }
    return false;
}

bool ShapeOverlap::BoxBox(const btVector3& halfA, const btTransform& poseA, const btVector3& halfB,
                          const btTransform& poseB) {
    btVector3 axisA[3];
    btVector3 axisB[3];
    for (int i = 0; i < 3; ++i) {
        axisA[i] = poseA.getBasis().getColumn(i);
        axisB[i] = poseB.getBasis().getColumn(i);
    }
    const btVector3 offset = poseB.getOrigin() - poseA.getOrigin();
    // The offset and B's axes in A's frame.
    float p[3];
    float r[3][3];
    float q[3][3];
    for (int i = 0; i < 3; ++i) {
        p[i] = Dot(axisA[i], offset);
        for (int j = 0; j < 3; ++j) {
            r[i][j] = Dot(axisA[i], axisB[j]);
            q[i][j] = std::fabs(r[i][j]);
        }
    }
    const float* a = halfA.m_floats;
    const float* b = halfB.m_floats;

    for (int i = 0; i < 3; ++i) {
        if (std::fabs(p[i]) - (a[i] + b[0] * q[i][0] + b[1] * q[i][1] + b[2] * q[i][2]) > 0.0f) {
            return false;
        }
    }
    for (int j = 0; j < 3; ++j) {
        if (std::fabs(Dot(axisB[j], offset)) - (a[0] * q[0][j] + a[1] * q[1][j] + a[2] * q[2][j] + b[j]) > 0.0f) {
            return false;
        }
    }

    for (auto& row : q) {
        for (float& value : row) {
            value += EdgeAxisWidening;
        }
    }
    // Axis A_i x B_j, in A's frame: its two non-zero components are B_j's along the other two axes of A.
    for (int i = 0; i < 3; ++i) {
        const int i1 = Other[i][0];
        const int i2 = Other[i][1];
        for (int j = 0; j < 3; ++j) {
            const int j1 = Other[j][0];
            const int j2 = Other[j][1];
            const float distance = p[i2] * r[i1][j] - p[i1] * r[i2][j];
            const float reach = a[i1] * q[i2][j] + a[i2] * q[i1][j] + b[j1] * q[i][j2] + b[j2] * q[i][j1];
            const float length = std::sqrt(r[i1][j] * r[i1][j] + r[i2][j] * r[i2][j]);
            if (EdgeAxisSeparates(distance, reach, length)) {
                return false;
            }
        }
    }
    return true;
}

bool ShapeOverlap::SphereBox(const btVector3& center, float radius, const btVector3& coreHalf, float margin,
                             const btTransform& boxPose) {
    const btVector3 local = boxPose.invXform(center);
    btVector3 outside(0.0f, 0.0f, 0.0f);
    for (int i = 0; i < 3; ++i) {
        const float clamped = std::fmax(-coreHalf[i], std::fmin(coreHalf[i], local[i]));
        outside[i] = local[i] - clamped;
    }
    const float reach = radius + margin;
    return Dot(outside, outside) <= reach * reach;
}

bool ShapeOverlap::SphereSphere(const btVector3& centerA, float radiusA, const btVector3& centerB, float radiusB) {
    const btVector3 between = centerA - centerB;
    return std::sqrt(Dot(between, between)) - (radiusA + radiusB) <= 0.0f;
}

}  // namespace rw::bullet
