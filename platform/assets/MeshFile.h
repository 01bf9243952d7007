#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace rw {

class Asset;
class AssetSource;

// What a mesh file holds: a shape and its numbers, or the vertices themselves.
//     {"type": "Mesh", "shape": "RoadStrip", "length": 12, "width": 4, "segments": 8, "arcRadius": 6, "arcAngle": 90}
//     {"type": "Mesh", "shape": "Box", "size": [1, 0.2, 4], "bevel": 0.05}
//     {"type": "Mesh", "shape": "Cylinder", "radius": 0.35, "height": 0.3, "bevel": 0.08, "innerRadius": 0.18}
//     {"type": "Mesh", "shape": "RoadStrip", "length": 20, "width": 4, "curbWidth": 0.3, "curbHeight": 0.12,
//      "thickness": 0.5}
//     {"type": "Mesh", "shape": "Extrusion", "outline": [[-2, 0.3], [2, 0.3], [1.8, 1], [-1.9, 1]], "width": 1.8,
//      "bevel": 0.2, "taper": 0.1, "smoothDegrees": 30}
//     {"type": "Mesh", "shape": "Vertices", "vertices": [[0, 0, 0], ...], "triangles": [0, 1, 2, ...]}
// Normals missing from a vertex list are worked out from the faces.
struct MeshDescription {
    enum class Shape : int32_t { Vertices = 0, Box = 1, Cylinder = 2, Plane = 3, RoadStrip = 4, Extrusion = 5 };

    Shape shape = Shape::Vertices;
    Vector3 size = Vector3::One();
    float radius = 0.5f;
    float height = 1.0f;
    float width = 1.0f;
    float depth = 1.0f;
    float length = 1.0f;
    // 0: the shape's own default (24 around a cylinder, 1 otherwise).
    int32_t segments = 0;
    float arcRadius = 0.0f;
    float arcAngle = 0.0f;
    // Box, Cylinder and Extrusion: the radius their edges are rounded to (0: sharp), in `bevelSegments` steps (0: 3).
    float bevel = 0.0f;
    int32_t bevelSegments = 0;
    // Cylinder: a hole of this radius through it makes a ring (0: solid).
    float innerRadius = 0.0f;
    // RoadStrip: curbs outside the width (both numbers above 0 to have them), a slab under the surface, and the
    // curbs alone for a material of their own.
    float curbWidth = 0.0f;
    float curbHeight = 0.0f;
    float thickness = 0.0f;
    bool curbsOnly = false;
    // RoadStrip curbs alone: how far along the centre line each side's curb begins, where another road branches off
    // and its surface carries on past this one's edge.
    float leftCurbFrom = 0.0f;
    float rightCurbFrom = 0.0f;
    // Extrusion: the side view as (z, y) corners, pushed out across X to `width`; how far its sides lean in per
    // unit of height; below how many degrees of turn its faces shade as one.
    std::vector<Vector2> outline;
    float taper = 0.0f;
    float smoothDegrees = 0.0f;
    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;
    std::vector<Vector2> uv;
    std::vector<int32_t> triangles;
};

// Loads mesh files into meshes.
//
// Every count a file gives is bounded, so a mistyped number cannot make a mesh that fills the memory: a count past
// its limit is reported, naming the limit, and the limit is used instead (a vertex list past its limit leaves the
// mesh empty).
class MeshFile {
public:
    // Segments along or around any shape (a Plane has this many squared).
    static constexpr int32_t MaxSegments = 256;
    static constexpr int32_t MaxBevelSegments = 16;
    static constexpr size_t MaxOutlineCorners = 256;
    static constexpr size_t MaxVertices = 1 << 20;
    static constexpr size_t MaxTriangleIndices = 3 << 20;

    static std::shared_ptr<Asset> Load(AssetSource& source);
};

}  // namespace rw
