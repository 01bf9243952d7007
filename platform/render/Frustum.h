#pragma once

#include "platform/math/Matrix4x4.h"
#include "platform/math/Vector3.h"

namespace rw {

// The six planes of what a view-projection matrix keeps (a camera's view, or the light's box of the shadow map),
// for leaving out the meshes that would draw nothing: each one saves its vertex work and its draw call, which on a
// CPU rasterizer costs as much as a small mesh's pixels.
class Frustum {
public:
    explicit Frustum(const Matrix4x4& viewProjection);

    // False only when the sphere lies wholly outside one plane; a sphere near a corner may pass although it misses.
    bool Intersects(const Vector3& centre, float radius) const;

private:
    struct Plane {
        Vector3 normal;
        float offset;
    };
    Plane _planes[6];
};

}  // namespace rw
