#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/math/Matrix4x4.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace rw {

// Where the receivers on screen lie as the light sees them: the outline, across the shadow map, of the view up to
// the distance at which nothing is seen any more. A shadow falls straight along the light, so it lands on the map
// exactly where its caster stands on it: a caster whose bounds miss the outline darkens nothing on screen, however
// tall it is. The shadow map's square spans a sphere round the view, and up to two thirds of the casters inside it
// stand beside the view rather than in front of the light from it (on a CPU rasterizer the shadow pass was nearly
// half of a level's frame).
class LightFootprint {
public:
    // `corners`: the view's corners out to where receivers end (ShadowMap::SliceCorners). `lightViewProjection`:
    // the shadow map's, orthographic; `mapSize` its side in texels, for the soft edge its filter samples around a
    // receiver.
    LightFootprint(const Vector3 (&corners)[8], const Matrix4x4& lightViewProjection, int32_t mapSize);

    // False only when the sphere, seen along the light, lies wholly apart from the outline and its filter's edge.
    bool Touches(const Vector3& centre, float radius) const;

private:
    static constexpr size_t MaxCorners = 8;

    Matrix4x4 _lightViewProjection;
    // World units to the map's units across the light (the map is square, so the same both ways).
    float _scale = 1.0f;
    float _edge = 0.0f;
    // The outline's edges, in the map's units: a point lies outside one by `outward . point - offset`.
    struct Edge {
        Vector2 outward;
        float offset;
    };
    Edge _edges[MaxCorners];
    size_t _count = 0;
};

}  // namespace rw
