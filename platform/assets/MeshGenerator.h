#pragma once

#include <cstdint>

#include "platform/assets/Mesh.h"
#include "platform/math/Vector3.h"

namespace rw {

// Meshes made from a few numbers: the shapes of the track pieces, the mechanisms and their props. Each is centred
// on the origin except the road, which starts there.
class MeshGenerator {
public:
    static Mesh Box(const Vector3& size);
    // Upright (along Y), `segments` faces around.
    static Mesh Cylinder(float radius, float height, int32_t segments);
    // Flat on the ground (XZ), facing up, `segments` cells along each side.
    static Mesh Plane(float width, float depth, int32_t segments);
    // The surface of a road, facing up, running from the origin along +Z in `segments` slices, `width` wide. With
    // an arc angle it bends around a circle of `arcRadius` instead (positive angles turn right), and its length is
    // the arc's. Texture coordinates run 0..1 across and one unit per road width along.
    static Mesh RoadStrip(float length, float width, int32_t segments, float arcRadius = 0.0f, float arcAngle = 0.0f);

    // The centre line of that road at `t` (0 at the start, 1 at the end): where it is and which way it heads.
    struct RoadFrame {
        Vector3 position;
        Vector3 forward;
        Vector3 right;
    };
    static RoadFrame RoadStripFrame(float length, float arcRadius, float arcAngle, float t);
};

}  // namespace rw
