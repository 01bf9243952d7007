#include "platform/assets/MeshGenerator.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/assets/MeshGeneratorParts.h"
#include "platform/math/Mathf.h"

namespace rw {

namespace {

using namespace mesh_parts;

// A box's six faces: each one's outward normal and the two axes across it.
struct BoxFace {
    Vector3 normal;
    Vector3 across;
    Vector3 up;
};
const BoxFace BoxFaces[] = {
    {Vector3::Right(), Vector3::Forward(), Vector3::Up()}, {Vector3::Left(), Vector3::Back(), Vector3::Up()},
    {Vector3::Up(), Vector3::Right(), Vector3::Forward()}, {Vector3::Down(), Vector3::Right(), Vector3::Back()},
    {Vector3::Forward(), Vector3::Left(), Vector3::Up()},  {Vector3::Back(), Vector3::Right(), Vector3::Up()},
};

// The plain shapes, as they always were.
Mesh SharpBox(const Vector3& size) {
    Mesh mesh;
    const Vector3 half = size * 0.5f;
    for (const BoxFace& face : BoxFaces) {
        const Vector3 centre = Vector3::Scale(face.normal, half);
        const Vector3 across = Vector3::Scale(face.across, half);
        const Vector3 up = Vector3::Scale(face.up, half);
        const uint32_t first = Index(mesh);
        AddVertex(mesh, centre - across - up, face.normal, Vector2(0.0f, 0.0f));
        AddVertex(mesh, centre + across - up, face.normal, Vector2(1.0f, 0.0f));
        AddVertex(mesh, centre + across + up, face.normal, Vector2(1.0f, 1.0f));
        AddVertex(mesh, centre - across + up, face.normal, Vector2(0.0f, 1.0f));
        AddQuad(mesh, first, first + 1, first + 2, first + 3);
    }
    return mesh;
}

Mesh SharpCylinder(float radius, float height, int32_t segments) {
    Mesh mesh;
    segments = std::max(segments, 3);
    const float halfHeight = height * 0.5f;
    // The side: a seam of doubled vertices so the texture wraps once around.
    const uint32_t side = Index(mesh);
    for (int32_t i = 0; i <= segments; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(segments);
        const float angle = t * 2.0f * Mathf::Pi;
        const Vector3 outward(std::sin(angle), 0.0f, std::cos(angle));
        AddVertex(mesh, outward * radius + Vector3(0.0f, -halfHeight, 0.0f), outward, Vector2(t, 0.0f));
        AddVertex(mesh, outward * radius + Vector3(0.0f, halfHeight, 0.0f), outward, Vector2(t, 1.0f));
    }
    for (uint32_t i = 0; i < static_cast<uint32_t>(segments); ++i) {
        const uint32_t bottom = side + i * 2;
        AddQuad(mesh, bottom, bottom + 1, bottom + 3, bottom + 2);
    }
    // The caps: a fan around a centre vertex each.
    for (const float y : {halfHeight, -halfHeight}) {
        const Vector3 normal = y > 0.0f ? Vector3::Up() : Vector3::Down();
        const uint32_t centre = Index(mesh);
        AddVertex(mesh, Vector3(0.0f, y, 0.0f), normal, Vector2(0.5f, 0.5f));
        for (int32_t i = 0; i < segments; ++i) {
            const float angle = static_cast<float>(i) / static_cast<float>(segments) * 2.0f * Mathf::Pi;
            const float s = std::sin(angle);
            const float c = std::cos(angle);
            AddVertex(mesh, Vector3(s * radius, y, c * radius), normal, Vector2(0.5f + 0.5f * s, 0.5f + 0.5f * c));
        }
        for (uint32_t i = 0; i < static_cast<uint32_t>(segments); ++i) {
            const uint32_t next = (i + 1) % static_cast<uint32_t>(segments);
            AddTriangle(mesh, centre, centre + 1 + i, centre + 1 + next);
        }
    }
    return mesh;
}

// A cross-section corner swept or turned into a surface: where it is in the section's plane, which way its
// surface faces there, and how far along the section it lies (for texture coordinates).
struct ProfilePoint {
    Vector2 position;
    Vector2 normal;
    float along;
};

// One run of profile points that share their vertices: smooth within, hard edges between runs.
struct ProfileRun {
    std::vector<ProfilePoint> points;
    // Caps take texture coordinates laid flat from above; sides wrap round.
    bool flat = false;
};

// The quarter circle round `centre` from one facing to another, `steps` pieces, first and last points included.
void AddArc(ProfileRun& run, const Vector2& centre, float radius, float fromDegrees, float toDegrees, int32_t steps) {
    for (int32_t i = 0; i <= steps; ++i) {
        const float angle =
            (fromDegrees + (toDegrees - fromDegrees) * static_cast<float>(i) / static_cast<float>(steps)) *
            Mathf::Deg2Rad;
        const Vector2 facing(std::cos(angle), std::sin(angle));
        run.points.push_back({centre + facing * radius, facing, 0.0f});
    }
}

void AddLine(ProfileRun& run, const Vector2& from, const Vector2& to, const Vector2& normal) {
    run.points.push_back({from, normal, 0.0f});
    run.points.push_back({to, normal, 0.0f});
}

// Measures each run's length so its texture runs 0..1 along it; drops points that repeat the one before.
void Settle(ProfileRun& run) {
    std::vector<ProfilePoint> kept;
    float length = 0.0f;
    for (const ProfilePoint& point : run.points) {
        if (!kept.empty()) {
            const float step = Vector2::Distance(kept.back().position, point.position);
            if (step < 1e-6f) {
                continue;
            }
            length += step;
        }
        kept.push_back(point);
        kept.back().along = length;
    }
    for (ProfilePoint& point : kept) {
        point.along = length > 0.0f ? point.along / length : 0.0f;
    }
    run.points = std::move(kept);
}

// Turns profile runs (x: distance from the axis, y: height) round the Y axis in `segments` steps.
Mesh Revolve(std::vector<ProfileRun> runs, int32_t segments, float outerRadius) {
    Mesh mesh;
    const uint32_t ring = static_cast<uint32_t>(segments) + 1;
    for (ProfileRun& run : runs) {
        Settle(run);
        if (run.points.size() < 2) {
            continue;
        }
        const uint32_t first = Index(mesh);
        for (const ProfilePoint& point : run.points) {
            for (int32_t i = 0; i <= segments; ++i) {
                const float t = static_cast<float>(i) / static_cast<float>(segments);
                const float angle = t * 2.0f * Mathf::Pi;
                const float s = std::sin(angle);
                const float c = std::cos(angle);
                const Vector3 position(s * point.position.x, point.position.y, c * point.position.x);
                const Vector3 normal = Vector3(s * point.normal.x, point.normal.y, c * point.normal.x).Normalized();
                const float across = outerRadius > 0.0f ? 0.5f * point.position.x / outerRadius : 0.0f;
                const Vector2 uv = run.flat ? Vector2(0.5f + s * across, 0.5f + c * across) : Vector2(t, point.along);
                AddVertex(mesh, position, normal, uv);
            }
        }
        for (uint32_t k = 0; k + 1 < static_cast<uint32_t>(run.points.size()); ++k) {
            const bool lowOnAxis = run.points[k].position.x < 1e-6f;
            const bool highOnAxis = run.points[k + 1].position.x < 1e-6f;
            for (uint32_t i = 0; i < static_cast<uint32_t>(segments); ++i) {
                const uint32_t a = first + k * ring + i;
                const uint32_t b = a + 1;
                const uint32_t c = a + ring + 1;
                const uint32_t d = a + ring;
                // A point on the axis turns on the spot: its quads are triangles.
                if (lowOnAxis) {
                    AddTriangle(mesh, a, c, d);
                } else if (highOnAxis) {
                    AddTriangle(mesh, a, b, d);
                } else {
                    AddQuad(mesh, a, b, c, d);
                }
            }
        }
    }
    return mesh;
}

// Grid coordinates across one face of a rounded box, from -half to +half: the rounded strip at each end in steps
// of equal angle, the flat middle in one piece.
std::vector<float> RoundedFaceCoordinates(float half, float bevel, int32_t steps) {
    std::vector<float> coordinates;
    const float inner = half - bevel;
    // Each face rounds half of its edge's quarter circle; the neighbouring face rounds the other half.
    for (int32_t k = steps; k >= 0; --k) {
        coordinates.push_back(-inner -
                              bevel * std::tan(0.25f * Mathf::Pi * static_cast<float>(k) / static_cast<float>(steps)));
    }
    for (int32_t k = 0; k <= steps; ++k) {
        const float value =
            inner + bevel * std::tan(0.25f * Mathf::Pi * static_cast<float>(k) / static_cast<float>(steps));
        if (value - coordinates.back() > 1e-6f) {
            coordinates.push_back(value);
        }
    }
    return coordinates;
}

Mesh RoundedBox(const Vector3& size, float bevel, int32_t steps) {
    Mesh mesh;
    const Vector3 half = size * 0.5f;
    const Vector3 inner = half - Vector3::One() * bevel;
    const auto extent = [&](const Vector3& axis) { return std::fabs(Vector3::Dot(Vector3::Scale(axis, half), axis)); };
    for (const BoxFace& face : BoxFaces) {
        const float halfAcross = extent(face.across);
        const float halfUp = extent(face.up);
        const std::vector<float> xs = RoundedFaceCoordinates(halfAcross, bevel, steps);
        const std::vector<float> ys = RoundedFaceCoordinates(halfUp, bevel, steps);
        const uint32_t first = Index(mesh);
        for (const float y : ys) {
            for (const float x : xs) {
                // The point on the sharp box's face, pulled in to the rounded surface round the inner box.
                const Vector3 sharp = face.normal * extent(face.normal) + face.across * x + face.up * y;
                const Vector3 core = Vector3::Max(-inner, Vector3::Min(inner, sharp));
                const Vector3 normal = (sharp - core).Normalized();
                const Vector2 uv((x + halfAcross) / (2.0f * halfAcross), (y + halfUp) / (2.0f * halfUp));
                AddVertex(mesh, core + normal * bevel, normal, uv);
            }
        }
        const uint32_t row = static_cast<uint32_t>(xs.size());
        for (uint32_t j = 0; j + 1 < static_cast<uint32_t>(ys.size()); ++j) {
            for (uint32_t i = 0; i + 1 < row; ++i) {
                const uint32_t corner = first + j * row + i;
                AddQuad(mesh, corner, corner + 1, corner + row + 1, corner + row);
            }
        }
    }
    return mesh;
}

// The section of a rounded cylinder or ring, from the top face's inner edge round the outside to the bottom
// and, for a ring, back up the inside.
std::vector<ProfileRun> CylinderProfile(float radius, float height, float bevel, int32_t steps, float innerRadius) {
    const float top = height * 0.5f;
    const bool ring = innerRadius > 0.0f;
    ProfileRun topCap{{}, true};
    AddLine(topCap, Vector2(ring ? innerRadius + bevel : 0.0f, top), Vector2(radius - bevel, top), Vector2::Up());
    ProfileRun outside;
    AddArc(outside, Vector2(radius - bevel, top - bevel), bevel, 90.0f, 0.0f, steps);
    AddArc(outside, Vector2(radius - bevel, -top + bevel), bevel, 0.0f, -90.0f, steps);
    ProfileRun bottomCap{{}, true};
    AddLine(bottomCap, Vector2(radius - bevel, -top), Vector2(ring ? innerRadius + bevel : 0.0f, -top),
            Vector2::Down());
    std::vector<ProfileRun> runs{topCap, outside, bottomCap};
    if (ring) {
        ProfileRun inside;
        AddArc(inside, Vector2(innerRadius + bevel, -top + bevel), bevel, -90.0f, -180.0f, steps);
        AddArc(inside, Vector2(innerRadius + bevel, top - bevel), bevel, 180.0f, 90.0f, steps);
        runs.push_back(inside);
    }
    return runs;
}

// A ring with square corners: four flat runs meeting at hard edges.
std::vector<ProfileRun> SquareRingProfile(float radius, float height, float innerRadius) {
    const float top = height * 0.5f;
    ProfileRun topCap{{}, true};
    AddLine(topCap, Vector2(innerRadius, top), Vector2(radius, top), Vector2::Up());
    ProfileRun outside;
    AddLine(outside, Vector2(radius, top), Vector2(radius, -top), Vector2::Right());
    ProfileRun bottomCap{{}, true};
    AddLine(bottomCap, Vector2(radius, -top), Vector2(innerRadius, -top), Vector2::Down());
    ProfileRun inside;
    AddLine(inside, Vector2(innerRadius, -top), Vector2(innerRadius, top), Vector2::Left());
    return {topCap, outside, bottomCap, inside};
}

// One face of a road's cross-section: from `from` to `to` (x to the right of the centre line, y up), facing
// `normal`; `side` is -1 or 1 for a face of the left or right curb, 0 for the surface and the slab.
struct SectionFace {
    Vector2 from;
    Vector2 to;
    Vector2 normal;
    float side = 0.0f;
};

std::vector<SectionFace> RoadSection(float width, const MeshGenerator::RoadEdges& edges) {
    const float half = width * 0.5f;
    const float depth = std::max(edges.thickness, 0.0f);
    const bool curbs = edges.HasCurbs();
    const float outer = curbs ? half + edges.curbWidth : half;
    const float top = edges.curbHeight;
    std::vector<SectionFace> faces;
    if (!edges.curbsOnly) {
        faces.push_back({Vector2(-half, 0.0f), Vector2(half, 0.0f), Vector2::Up()});
    }
    for (const float side : {-1.0f, 1.0f}) {
        if (curbs) {
            faces.push_back({Vector2(side * half, 0.0f), Vector2(side * half, top), Vector2(-side, 0.0f), side});
            faces.push_back({Vector2(side * half, top), Vector2(side * outer, top), Vector2::Up(), side});
            faces.push_back({Vector2(side * outer, top), Vector2(side * outer, -depth), Vector2(side, 0.0f), side});
            if (edges.curbsOnly && depth > 0.0f) {
                faces.push_back({Vector2(side * outer, -depth), Vector2(side * half, -depth), Vector2::Down(), side});
            }
        } else if (depth > 0.0f) {
            faces.push_back({Vector2(side * half, 0.0f), Vector2(side * half, -depth), Vector2(side, 0.0f)});
        }
    }
    if (!edges.curbsOnly && depth > 0.0f) {
        faces.push_back({Vector2(-outer, -depth), Vector2(outer, -depth), Vector2::Down()});
    }
    return faces;
}

// Where along the road (0..1) a side's faces begin (side -1 left, 1 right, 0 the surface and the slab): a curb may
// begin further along than the road.
float SideStart(float side, const MeshGenerator::RoadEdges& edges, float roadLength) {
    const float from = side < 0.0f ? edges.leftCurbFrom : side > 0.0f ? edges.rightCurbFrom : 0.0f;
    return roadLength > 0.0f ? Mathf::Clamp01(from / roadLength) : 0.0f;
}

// The face closing a curb that begins part of the way along, turned back towards the road's start.
void AddCurbEnd(Mesh& mesh, const MeshGenerator::RoadFrame& frame, float side, float width,
                const MeshGenerator::RoadEdges& edges) {
    const float half = width * 0.5f;
    const float inner = side * half;
    const float outer = side * (half + edges.curbWidth);
    const float left = std::min(inner, outer);
    const float right = std::max(inner, outer);
    const float bottom = -std::max(edges.thickness, 0.0f);
    const Vector3 normal = -frame.forward;
    const uint32_t first = Index(mesh);
    for (const Vector2& corner : {Vector2(left, bottom), Vector2(right, bottom), Vector2(right, edges.curbHeight),
                                  Vector2(left, edges.curbHeight)}) {
        const float u = (corner.x - left) / std::max(right - left, 1e-6f);
        const float v = (corner.y - bottom) / std::max(edges.curbHeight - bottom, 1e-6f);
        AddVertex(mesh, frame.position + frame.right * corner.x + Vector3::Up() * corner.y, normal, Vector2(u, v));
    }
    AddQuad(mesh, first, first + 1, first + 2, first + 3);
}

// The road's cross-section swept along its centre line.
Mesh RoadWithEdges(float length, float width, int32_t segments, float arcRadius, float arcAngle,
                   const MeshGenerator::RoadEdges& edges) {
    Mesh mesh;
    segments = std::max(segments, 1);
    if (edges.curbsOnly && !edges.HasCurbs()) {
        return mesh;
    }
    const bool arc = arcAngle != 0.0f && arcRadius > 0.0f;
    const float roadLength = arc ? arcRadius * std::fabs(arcAngle) * Mathf::Deg2Rad : length;
    const float alongPerUnit = width > 0.0f ? 1.0f / width : 0.0f;
    for (const SectionFace& face : RoadSection(width, edges)) {
        const float start = SideStart(face.side, edges, roadLength);
        if (Vector2::Distance(face.from, face.to) < 1e-6f || start >= 1.0f) {
            continue;
        }
        // A shortened face keeps the slices' spacing of the whole road.
        const int32_t slices =
            std::max(1, static_cast<int32_t>(std::ceil(static_cast<float>(segments) * (1.0f - start) - 1e-4f)));
        const uint32_t first = Index(mesh);
        for (int32_t i = 0; i <= slices; ++i) {
            const float t = start + (1.0f - start) * static_cast<float>(i) / static_cast<float>(slices);
            const MeshGenerator::RoadFrame frame = MeshGenerator::RoadStripFrame(length, arcRadius, arcAngle, t);
            const float v = roadLength * t * alongPerUnit;
            const Vector3 normal = frame.right * face.normal.x + Vector3::Up() * face.normal.y;
            AddVertex(mesh, frame.position + frame.right * face.from.x + Vector3::Up() * face.from.y, normal,
                      Vector2(0.0f, v));
            AddVertex(mesh, frame.position + frame.right * face.to.x + Vector3::Up() * face.to.y, normal,
                      Vector2(1.0f, v));
        }
        for (uint32_t i = 0; i < static_cast<uint32_t>(slices); ++i) {
            const uint32_t left = first + i * 2;
            AddQuad(mesh, left, left + 1, left + 3, left + 2);
        }
    }
    for (const float side : {-1.0f, 1.0f}) {
        const float start = SideStart(side, edges, roadLength);
        if (start > 0.0f && start < 1.0f) {
            AddCurbEnd(mesh, MeshGenerator::RoadStripFrame(length, arcRadius, arcAngle, start), side, width, edges);
        }
    }
    return mesh;
}

}  // namespace

Mesh MeshGenerator::Box(const Vector3& size, float bevel, int32_t bevelSegments) {
    const float largest = 0.5f * std::min({std::fabs(size.x), std::fabs(size.y), std::fabs(size.z)});
    bevel = std::min(bevel, largest);
    if (!(bevel > 0.0f)) {
        return SharpBox(size);
    }
    return RoundedBox(size, bevel, std::max(bevelSegments, 1));
}

Mesh MeshGenerator::Cylinder(float radius, float height, int32_t segments, float bevel, int32_t bevelSegments,
                             float innerRadius) {
    innerRadius = innerRadius > 0.0f && innerRadius < radius ? innerRadius : 0.0f;
    const float wall = innerRadius > 0.0f ? 0.5f * (radius - innerRadius) : radius;
    bevel = std::min({bevel, wall, 0.5f * height});
    if (!(bevel > 0.0f) && innerRadius == 0.0f) {
        return SharpCylinder(radius, height, segments);
    }
    std::vector<ProfileRun> runs = bevel > 0.0f
                                       ? CylinderProfile(radius, height, bevel, std::max(bevelSegments, 1), innerRadius)
                                       : SquareRingProfile(radius, height, innerRadius);
    return Revolve(std::move(runs), std::max(segments, 3), radius);
}

Mesh MeshGenerator::Plane(float width, float depth, int32_t segments) {
    Mesh mesh;
    segments = std::max(segments, 1);
    const uint32_t row = static_cast<uint32_t>(segments) + 1;
    for (int32_t z = 0; z <= segments; ++z) {
        for (int32_t x = 0; x <= segments; ++x) {
            const float u = static_cast<float>(x) / static_cast<float>(segments);
            const float v = static_cast<float>(z) / static_cast<float>(segments);
            AddVertex(mesh, Vector3((u - 0.5f) * width, 0.0f, (v - 0.5f) * depth), Vector3::Up(), Vector2(u, v));
        }
    }
    for (uint32_t z = 0; z < static_cast<uint32_t>(segments); ++z) {
        for (uint32_t x = 0; x < static_cast<uint32_t>(segments); ++x) {
            const uint32_t corner = z * row + x;
            AddQuad(mesh, corner, corner + 1, corner + row + 1, corner + row);
        }
    }
    return mesh;
}

MeshGenerator::RoadFrame MeshGenerator::RoadStripFrame(float length, float arcRadius, float arcAngle, float t) {
    if (arcAngle == 0.0f || arcRadius <= 0.0f) {
        return {Vector3(0.0f, 0.0f, length * t), Vector3::Forward(), Vector3::Right()};
    }
    // Turning right means the circle's centre lies to the right of the start; to the left for a left turn.
    const float side = arcAngle > 0.0f ? 1.0f : -1.0f;
    const float theta = std::fabs(arcAngle) * Mathf::Deg2Rad * t;
    const float s = std::sin(theta);
    const float c = std::cos(theta);
    return {Vector3(side * arcRadius * (1.0f - c), 0.0f, arcRadius * s), Vector3(side * s, 0.0f, c),
            Vector3(c, 0.0f, -side * s)};
}

Mesh MeshGenerator::RoadStrip(float length, float width, int32_t segments, float arcRadius, float arcAngle,
                              const RoadEdges& edges) {
    if (!edges.IsPlain()) {
        return RoadWithEdges(length, width, segments, arcRadius, arcAngle, edges);
    }
    return RoadStrip(length, width, segments, arcRadius, arcAngle);
}

Mesh MeshGenerator::RoadStrip(float length, float width, int32_t segments, float arcRadius, float arcAngle) {
    Mesh mesh;
    segments = std::max(segments, 1);
    const bool arc = arcAngle != 0.0f && arcRadius > 0.0f;
    const float roadLength = arc ? arcRadius * std::fabs(arcAngle) * Mathf::Deg2Rad : length;
    const float halfWidth = width * 0.5f;
    const float alongPerUnit = width > 0.0f ? 1.0f / width : 0.0f;
    for (int32_t i = 0; i <= segments; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(segments);
        const RoadFrame frame = RoadStripFrame(length, arcRadius, arcAngle, t);
        const float v = roadLength * t * alongPerUnit;
        AddVertex(mesh, frame.position - frame.right * halfWidth, Vector3::Up(), Vector2(0.0f, v));
        AddVertex(mesh, frame.position + frame.right * halfWidth, Vector3::Up(), Vector2(1.0f, v));
    }
    for (uint32_t i = 0; i < static_cast<uint32_t>(segments); ++i) {
        const uint32_t left = i * 2;
        AddQuad(mesh, left, left + 1, left + 3, left + 2);
    }
    return mesh;
}

}  // namespace rw
