#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/assets/MeshGenerator.h"
#include "platform/assets/MeshGeneratorParts.h"
#include "platform/math/Mathf.h"

namespace rw {

namespace {

using namespace mesh_parts;

// Outline corners closer than this are one corner; a corner that turns by less than this (as a sine) is no corner.
constexpr float Tolerance = 1e-5f;

float Cross(const Vector2& a, const Vector2& b) {
    return a.x * b.y - a.y * b.x;
}

float SignedArea(const std::vector<Vector2>& outline) {
    float twice = 0.0f;
    for (size_t i = 0; i < outline.size(); ++i) {
        twice += Cross(outline[i], outline[(i + 1) % outline.size()]);
    }
    return 0.5f * twice;
}

// Whether segments ab and cd share any point, their ends included.
bool SegmentsMeet(const Vector2& a, const Vector2& b, const Vector2& c, const Vector2& d) {
    const float abc = Cross(b - a, c - a);
    const float abd = Cross(b - a, d - a);
    const float cda = Cross(d - c, a - c);
    const float cdb = Cross(d - c, b - c);
    if (((abc > 0.0f && abd < 0.0f) || (abc < 0.0f && abd > 0.0f)) &&
        ((cda > 0.0f && cdb < 0.0f) || (cda < 0.0f && cdb > 0.0f))) {
        return true;
    }
    // Touching: a point of one lies on the other.
    const auto onSegment = [](const Vector2& p, const Vector2& q, const Vector2& r, float side) {
        return std::fabs(side) <= Tolerance * std::max(1.0f, Vector2::Distance(p, q)) &&
               Vector2::Dot(r - p, r - q) <= Tolerance;
    };
    return onSegment(a, b, c, abc) || onSegment(a, b, d, abd) || onSegment(c, d, a, cda) || onSegment(c, d, b, cdb);
}

// The outline without repeated corners and without corners in the middle of a straight edge, turned
// counter-clockwise (z right, y up), so every edge's outward side is on its right.
std::vector<Vector2> Tidy(const std::vector<Vector2>& outline) {
    std::vector<Vector2> points;
    for (const Vector2& point : outline) {
        if (points.empty() || Vector2::Distance(points.back(), point) > Tolerance) {
            points.push_back(point);
        }
    }
    while (points.size() > 1 && Vector2::Distance(points.front(), points.back()) <= Tolerance) {
        points.pop_back();
    }
    bool removed = true;
    while (removed && points.size() >= 3) {
        removed = false;
        for (size_t i = 0; i < points.size(); ++i) {
            const Vector2& before = points[(i + points.size() - 1) % points.size()];
            const Vector2& after = points[(i + 1) % points.size()];
            const Vector2 in = (points[i] - before).Normalized();
            const Vector2 out = (after - points[i]).Normalized();
            if (std::fabs(Cross(in, out)) <= Tolerance && Vector2::Dot(in, out) > 0.0f) {
                points.erase(points.begin() + static_cast<ptrdiff_t>(i));
                removed = true;
                break;
            }
        }
    }
    if (SignedArea(points) < 0.0f) {
        std::reverse(points.begin(), points.end());
    }
    return points;
}

bool InsideTriangle(const Vector2& p, const Vector2& a, const Vector2& b, const Vector2& c) {
    return Cross(b - a, p - a) >= 0.0f && Cross(c - b, p - b) >= 0.0f && Cross(a - c, p - c) >= 0.0f;
}

// Ear clipping of a simple counter-clockwise polygon: index triples into it.
std::vector<uint32_t> Triangulate(const std::vector<Vector2>& polygon) {
    std::vector<uint32_t> remaining(polygon.size());
    for (size_t i = 0; i < remaining.size(); ++i) {
        remaining[i] = static_cast<uint32_t>(i);
    }
    std::vector<uint32_t> triangles;
    while (remaining.size() > 3) {
        bool clipped = false;
        for (size_t i = 0; i < remaining.size() && !clipped; ++i) {
            const uint32_t a = remaining[(i + remaining.size() - 1) % remaining.size()];
            const uint32_t b = remaining[i];
            const uint32_t c = remaining[(i + 1) % remaining.size()];
            if (Cross(polygon[b] - polygon[a], polygon[c] - polygon[b]) <= 0.0f) {
                continue;
            }
            const bool empty = std::none_of(remaining.begin(), remaining.end(), [&](uint32_t k) {
                return k != a && k != b && k != c && InsideTriangle(polygon[k], polygon[a], polygon[b], polygon[c]);
            });
            if (empty) {
                triangles.insert(triangles.end(), {a, b, c});
                remaining.erase(remaining.begin() + static_cast<ptrdiff_t>(i));
                clipped = true;
            }
        }
        if (!clipped) {
            // Only rounding can leave no ear in a simple polygon; a fan closes what is left.
            break;
        }
    }
    for (size_t i = 1; i + 1 < remaining.size(); ++i) {
        triangles.insert(triangles.end(), {remaining[0], remaining[i], remaining[i + 1]});
    }
    return triangles;
}

// The outward normal of the edge from `from` to `to` of a counter-clockwise outline.
Vector2 EdgeNormal(const Vector2& from, const Vector2& to) {
    const Vector2 along = (to - from).Normalized();
    return Vector2(along.y, -along.x);
}

// The outline with every edge moved inwards by `distance`: the corners where the moved edges meet.
std::vector<Vector2> Inset(const std::vector<Vector2>& outline, float distance) {
    std::vector<Vector2> inset;
    const size_t count = outline.size();
    for (size_t i = 0; i < count; ++i) {
        const Vector2& before = outline[(i + count - 1) % count];
        const Vector2& after = outline[(i + 1) % count];
        const Vector2 in = EdgeNormal(before, outline[i]);
        const Vector2 out = EdgeNormal(outline[i], after);
        // Very sharp corners would throw the moved corner far away; they are cut short instead.
        const float meet = std::max(1.0f + Vector2::Dot(in, out), 0.125f);
        inset.push_back(outline[i] - (in + out) * (distance / meet));
    }
    return inset;
}

// Whether an inset outline is still the outline's shape: simple, and every edge still running the way it did.
bool KeepsShape(const std::vector<Vector2>& outline, const std::vector<Vector2>& inset) {
    if (!MeshGenerator::IsSimpleOutline(inset) || SignedArea(inset) <= 0.0f) {
        return false;
    }
    const size_t count = outline.size();
    for (size_t i = 0; i < count; ++i) {
        const size_t next = (i + 1) % count;
        if (Vector2::Dot(outline[next] - outline[i], inset[next] - inset[i]) <= 0.0f) {
            return false;
        }
    }
    return true;
}

// One step across the solid, from the left side round the flat faces to the right side: where it is across X and
// how far it has turned from the outline's face (cos) towards the side (sin).
struct Across {
    float x;
    float cos;
    float sin;
};

std::vector<Across> AcrossSteps(float halfWidth, float bevel, int32_t steps) {
    if (!(bevel > 0.0f)) {
        return {{-halfWidth, 1.0f, 0.0f}, {halfWidth, 1.0f, 0.0f}};
    }
    std::vector<Across> across;
    for (const float side : {-1.0f, 1.0f}) {
        for (int32_t k = 0; k <= steps; ++k) {
            // The left side turns from the side (-90 degrees) to the face, the right side from the face onwards.
            const float degrees = side < 0.0f ? -90.0f + 90.0f * static_cast<float>(k) / static_cast<float>(steps)
                                              : 90.0f * static_cast<float>(k) / static_cast<float>(steps);
            const float angle = degrees * Mathf::Deg2Rad;
            across.push_back({side * (halfWidth - bevel) + bevel * std::sin(angle), std::cos(angle), std::sin(angle)});
        }
    }
    return across;
}

// Leans the sides in with height: X shrinks towards the top, and the normals turn with the surface.
struct Taper {
    float halfWidth;
    float lowest;
    float slope;

    float Factor(float y) const { return (halfWidth - slope * (y - lowest)) / halfWidth; }
    Vector3 Position(const Vector3& p) const { return Vector3(p.x * Factor(p.y), p.y, p.z); }
    Vector3 Normal(const Vector3& p, const Vector3& n) const {
        const float s = Factor(p.y);
        return Vector3(n.x / s, n.y + p.x * slope * n.x / (halfWidth * s), n.z).Normalized();
    }
};

// Puts one point of the outline (z, y) at `x` into the mesh, tapered.
void AddOutlinePoint(Mesh& mesh, const Taper& taper, float x, const Vector2& point, const Vector3& normal,
                     const Vector2& uv) {
    const Vector3 position(x, point.y, point.x);
    AddVertex(mesh, taper.Position(position), taper.Normal(position, normal), uv);
}

}  // namespace

Mesh MeshGenerator::Extrusion(const std::vector<Vector2>& outline, float width) {
    return Extrusion(outline, width, ExtrusionOptions());
}

bool MeshGenerator::IsSimpleOutline(const std::vector<Vector2>& outline, std::string* why) {
    const auto fail = [why](const std::string& text) {
        if (why != nullptr) {
            *why = text;
        }
        return false;
    };
    const std::vector<Vector2> points = Tidy(outline);
    if (points.size() < 3) {
        return fail("an outline needs at least three corners that are not in a line");
    }
    const size_t count = points.size();
    for (size_t i = 0; i < count; ++i) {
        for (size_t j = i + 1; j < count; ++j) {
            const bool neighbours = j == i + 1 || (i == 0 && j == count - 1);
            const Vector2& a = points[i];
            const Vector2& b = points[(i + 1) % count];
            const Vector2& c = points[j];
            const Vector2& d = points[(j + 1) % count];
            if (neighbours) {
                // Neighbours share a corner; they must not fold back over each other.
                const Vector2 first = (b - a).Normalized();
                const Vector2 second = (j == i + 1 ? d - c : a - c).Normalized();
                if (std::fabs(Cross(first, second)) <= Tolerance && Vector2::Dot(first, second) < 0.0f) {
                    return fail("the outline folds back on itself at a corner");
                }
                continue;
            }
            if (SegmentsMeet(a, b, c, d)) {
                return fail("the outline crosses itself");
            }
        }
    }
    if (std::fabs(SignedArea(points)) <= Tolerance) {
        return fail("the outline encloses no area");
    }
    return true;
}

Mesh MeshGenerator::Extrusion(const std::vector<Vector2>& outline, float width, const ExtrusionOptions& options) {
    Mesh mesh;
    if (!(width > 0.0f) || !IsSimpleOutline(outline)) {
        return mesh;
    }
    const std::vector<Vector2> points = Tidy(outline);
    const size_t count = points.size();
    const float halfWidth = 0.5f * width;

    // A rounding too big for the outline's small features would turn the sides inside out: it is halved until
    // the sides keep their shape.
    float bevel = std::clamp(options.bevel, 0.0f, 0.25f * width);
    std::vector<Vector2> sides = points;
    while (bevel > 0.0f) {
        sides = Inset(points, bevel);
        if (KeepsShape(points, sides)) {
            break;
        }
        bevel = bevel > 1e-3f ? 0.5f * bevel : 0.0f;
        sides = points;
    }

    Vector2 low = points.front();
    Vector2 high = points.front();
    for (const Vector2& point : points) {
        low = Vector2::Min(low, point);
        high = Vector2::Max(high, point);
    }
    const Vector2 span = Vector2::Max(high - low, Vector2(Tolerance, Tolerance));
    // The top keeps at least a tenth of the width.
    const float slope = std::clamp(options.taper, 0.0f, 0.9f * halfWidth / span.y);
    const Taper taper{halfWidth, low.y, slope};

    // Each corner's normal on the edge before it and on the edge after it: one shared normal where the outline
    // turns gently enough to be shaded smooth.
    std::vector<Vector2> normals(count);
    for (size_t i = 0; i < count; ++i) {
        normals[i] = EdgeNormal(points[i], points[(i + 1) % count]);
    }
    const float smoothCos = std::cos(std::clamp(options.smoothDegrees, 0.0f, 180.0f) * Mathf::Deg2Rad);
    const auto cornerNormal = [&](size_t corner, size_t edge) {
        const Vector2& before = normals[(corner + count - 1) % count];
        const Vector2& after = normals[corner];
        const bool smooth = options.smoothDegrees > 0.0f && Vector2::Dot(before, after) > smoothCos;
        return smooth ? (before + after).Normalized() : normals[edge];
    };

    std::vector<float> perimeter(count + 1, 0.0f);
    for (size_t i = 0; i < count; ++i) {
        perimeter[i + 1] = perimeter[i] + Vector2::Distance(points[i], points[(i + 1) % count]);
    }

    const std::vector<Across> across = AcrossSteps(halfWidth, bevel, std::max(options.bevelSegments, 1));
    for (size_t edge = 0; edge < count; ++edge) {
        const uint32_t first = Index(mesh);
        for (const size_t corner : {edge, (edge + 1) % count}) {
            const Vector2 face = cornerNormal(corner, edge);
            const float u = perimeter[corner == edge ? edge : edge + 1] / perimeter[count];
            for (const Across& step : across) {
                const Vector2 point = sides[corner] + (points[corner] - sides[corner]) * step.cos;
                const Vector3 normal(step.sin, face.y * step.cos, face.x * step.cos);
                AddOutlinePoint(mesh, taper, step.x, point, normal, Vector2(u, (step.x + halfWidth) / width));
            }
        }
        const auto row = static_cast<uint32_t>(across.size());
        for (uint32_t k = 0; k + 1 < row; ++k) {
            if (std::fabs(across[k + 1].x - across[k].x) <= Tolerance) {
                continue;
            }
            AddQuad(mesh, first + k, first + k + 1, first + row + k + 1, first + row + k);
        }
    }

    const std::vector<uint32_t> capTriangles = Triangulate(sides);
    for (const float side : {-1.0f, 1.0f}) {
        const uint32_t first = Index(mesh);
        for (const Vector2& point : sides) {
            const Vector2 uv((point.x - low.x) / span.x, (point.y - low.y) / span.y);
            AddOutlinePoint(mesh, taper, side * halfWidth, point, Vector3(side, 0.0f, 0.0f), uv);
        }
        for (size_t t = 0; t + 2 < capTriangles.size(); t += 3) {
            AddTriangle(mesh, first + capTriangles[t], first + capTriangles[t + 1], first + capTriangles[t + 2]);
        }
    }
    return mesh;
}

}  // namespace rw
