#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/assets/Mesh.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace rw {

// Meshes made from a few numbers: the shapes of the track pieces, the mechanisms, the vehicles and their props.
// Each is centred on the origin except the road, which starts there, and the extrusion, which keeps its outline's
// place.
class MeshGenerator {
public:
    // Rounded edges read far better than sharp ones on a small screen; every bevel defaults to none, the plain
    // shapes as they always were.
    static constexpr int32_t DefaultBevelSegments = 3;

    // With a bevel, every edge and corner is rounded to that radius (at most half the smallest side) in
    // `bevelSegments` steps, with normals that turn smoothly round it; the faces stay flat.
    static Mesh Box(const Vector3& size, float bevel = 0.0f, int32_t bevelSegments = DefaultBevelSegments);
    // Upright (along Y), `segments` faces around. With a bevel the rims are rounded to that radius; with an inner
    // radius it is a ring (a tyre, a washer) with a hole of that radius through it.
    static Mesh Cylinder(float radius, float height, int32_t segments, float bevel = 0.0f,
                         int32_t bevelSegments = DefaultBevelSegments, float innerRadius = 0.0f);
    // Flat on the ground (XZ), facing up, `segments` cells along each side.
    static Mesh Plane(float width, float depth, int32_t segments);

    // How an outline is pushed out into a solid (Extrusion).
    struct ExtrusionOptions {
        // The edges where the two sides meet the outline's faces are rounded to this radius (at most a quarter of
        // the width), in `bevelSegments` steps.
        float bevel = 0.0f;
        int32_t bevelSegments = DefaultBevelSegments;
        // The sides lean in by this much per unit of height above the outline's lowest point, as a car's windows
        // do; 0 keeps them upright.
        float taper = 0.0f;
        // Neighbouring faces of the outline that turn by less than this many degrees are shaded as one smooth
        // surface; the others meet at hard edges.
        float smoothDegrees = 0.0f;
    };

    // A side view pushed out across X: `outline` holds the corners as (z, y), forward and up, in either order
    // round, concave or not but never crossing itself; the solid spans `width` centred on X = 0 and keeps the
    // outline's own place in Z and Y. An outline that is not a simple polygon (IsSimpleOutline) gives an empty mesh.
    static Mesh Extrusion(const std::vector<Vector2>& outline, float width, const ExtrusionOptions& options);
    // Upright sides, sharp edges.
    static Mesh Extrusion(const std::vector<Vector2>& outline, float width);
    // At least three corners, an area, and no two edges that cross or touch away from their shared corner. `why`
    // says what is wrong.
    static bool IsSimpleOutline(const std::vector<Vector2>& outline, std::string* why = nullptr);

    // The raised edges and the body under a road surface. Curbs stand outside the road's width, one each side;
    // a thickness gives the road a slab with sides and an underside instead of a bare sheet.
    struct RoadEdges {
        float curbWidth = 0.0f;
        float curbHeight = 0.0f;
        float thickness = 0.0f;
        // Only the curbs (and their undersides), so they can take a material of their own.
        bool curbsOnly = false;
        // With curbs only: the distance along the centre line before each side's curb begins (closed by an end
        // face), for a road another one branches off.
        float leftCurbFrom = 0.0f;
        float rightCurbFrom = 0.0f;

        bool HasCurbs() const { return curbWidth > 0.0f && curbHeight > 0.0f; }
        // Nothing but the bare surface.
        bool IsPlain() const { return !HasCurbs() && !(thickness > 0.0f) && !curbsOnly; }
    };

    // The surface of a road, facing up, running from the origin along +Z in `segments` slices, `width` wide. With
    // an arc angle it bends around a circle of `arcRadius` instead (positive angles turn right), and its length is
    // the arc's. Texture coordinates run 0..1 across and one unit per road width along (on the sides and curbs,
    // 0..1 across each face). Curbs only, without curbs to make, is an empty mesh.
    static Mesh RoadStrip(float length, float width, int32_t segments, float arcRadius = 0.0f, float arcAngle = 0.0f);
    static Mesh RoadStrip(float length, float width, int32_t segments, float arcRadius, float arcAngle,
                          const RoadEdges& edges);

    // The centre line of that road at `t` (0 at the start, 1 at the end): where it is and which way it heads.
    struct RoadFrame {
        Vector3 position;
        Vector3 forward;
        Vector3 right;
    };
    static RoadFrame RoadStripFrame(float length, float arcRadius, float arcAngle, float t);
};

}  // namespace rw
