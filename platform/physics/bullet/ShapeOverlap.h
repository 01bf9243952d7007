#pragma once

#include <LinearMath/btTransform.h>
#include <LinearMath/btVector3.h>

class btCollisionShape;

namespace rw::bullet {

// Whether two collider shapes touch at their poses: the question triggers ask every step, answered fresh from the
// poses alone (nothing is remembered between calls, so a shape that slid right through a thin volume never still
// looks inside it). Touching means a contact at distance <= 0, with the shapes as Bullet builds them: a box is
// its full half extents against another box, and a box rounded by its margin (its core shrunk by the margin,
// grown back as a rounded skin) against a sphere. Only box and sphere shapes touch anything.
class ShapeOverlap {
public:
    static bool Touching(const btCollisionShape& a, const btTransform& poseA, const btCollisionShape& b,
                         const btTransform& poseB);

    // Oriented boxes by their half extents, tested on the fifteen separating axes.
    static bool BoxBox(const btVector3& halfA, const btTransform& poseA, const btVector3& halfB,
                       const btTransform& poseB);
    // A sphere against a box whose core half extents are grown by `margin` with rounded edges and corners.
    static bool SphereBox(const btVector3& center, float radius, const btVector3& coreHalf, float margin,
                          const btTransform& boxPose);
    static bool SphereSphere(const btVector3& centerA, float radiusA, const btVector3& centerB, float radiusB);
};

}  // namespace rw::bullet
