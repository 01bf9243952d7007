#include "platform/render/Frustum.h"

#include <cstdint>
#include <initializer_list>

namespace rw {

Frustum::Frustum(const Matrix4x4& m) {
    // A clip-space point is kept while -w <= x, y, z <= w; each inequality is row 3 plus or minus row 0, 1 or 2 of
    // the matrix, dotted with the world point.
    int32_t index = 0;
    for (int32_t row = 0; row < 3; ++row) {
        for (const float sign : {1.0f, -1.0f}) {
            const Vector3 normal(m(3, 0) + sign * m(row, 0), m(3, 1) + sign * m(row, 1), m(3, 2) + sign * m(row, 2));
            const float offset = m(3, 3) + sign * m(row, 3);
            const float length = normal.Magnitude();
            _planes[index++] = length > 0.0f ? Plane{normal / length, offset / length} : Plane{normal, 1.0f};
        }
    }
}

bool Frustum::Intersects(const Vector3& centre, float radius) const {
    for (const Plane& plane : _planes) {
        if (Vector3::Dot(plane.normal, centre) + plane.offset < -radius) {
            return false;
        }
    }
    return true;
}

}  // namespace rw
