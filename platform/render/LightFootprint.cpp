#include "platform/render/LightFootprint.h"

#include <algorithm>
#include <iterator>

namespace rw {

namespace {

// The mesh shader filters 5 x 5 texels around a receiver; one more for the bias and rounding.
constexpr float FilterReachTexels = 3.5f;

float Cross(const Vector2& origin, const Vector2& a, const Vector2& b) {
    return (a.x - origin.x) * (b.y - origin.y) - (a.y - origin.y) * (b.x - origin.x);
}

}  // namespace

LightFootprint::LightFootprint(const Vector3 (&corners)[8], const Matrix4x4& lightViewProjection, int32_t mapSize)
    : _lightViewProjection(lightViewProjection) {
    _scale = Vector3(lightViewProjection(0, 0), lightViewProjection(0, 1), lightViewProjection(0, 2)).Magnitude();
    _edge = FilterReachTexels * 2.0f / static_cast<float>(std::max(mapSize, 1));
    Vector2 points[MaxCorners];
    for (size_t at = 0; at < MaxCorners; ++at) {
        const Vector3 onMap = lightViewProjection.MultiplyPoint3x4(corners[at]);
        points[at] = Vector2(onMap.x, onMap.y);
    }
    std::sort(std::begin(points), std::end(points),
              [](const Vector2& a, const Vector2& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    // The lower and then the upper chain of the hull, each point turning left of the last two.
    Vector2 hull[2 * MaxCorners];
    size_t count = 0;
    for (const Vector2& point : points) {
        while (count >= 2 && Cross(hull[count - 2], hull[count - 1], point) <= 0.0f) {
            --count;
        }
        hull[count++] = point;
    }
    const size_t lower = count + 1;
    for (size_t at = MaxCorners - 1; at-- > 0;) {
        while (count >= lower && Cross(hull[count - 2], hull[count - 1], points[at]) <= 0.0f) {
            --count;
        }
        hull[count++] = points[at];
    }
    // The last point is the first again, which closes the last edge.
    for (size_t at = 0; at + 1 < count; ++at) {
        const Vector2& a = hull[at];
        const Vector2 along = hull[at + 1] - a;
        const float length = along.Magnitude();
        if (length > 0.0f) {
            const Vector2 outward(along.y / length, -along.x / length);
            _edges[_count++] = Edge{outward, Vector2::Dot(outward, a)};
        }
    }
}

bool LightFootprint::Touches(const Vector3& centre, float radius) const {
    // A view seen edge-on from the light has no area to stand beside: everything may cast.
    if (_count < 3) {
        return true;
    }
    const Vector3 onMap = _lightViewProjection.MultiplyPoint3x4(centre);
    const Vector2 point(onMap.x, onMap.y);
    const float reach = radius * _scale + _edge;
    // Outside one edge by more than the sphere's reach: apart. Near a corner this keeps a sphere that only comes
    // close, which costs a caster drawn for nothing, never a shadow.
    return std::none_of(_edges, _edges + _count,
                        [&](const Edge& edge) { return Vector2::Dot(edge.outward, point) - edge.offset > reach; });
}

}  // namespace rw
