#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "platform/assets/AssetDatabase.h"
#include "platform/assets/Mesh.h"
#include "platform/assets/MeshGenerator.h"
#include "tests/platform/assets/TestFolder.h"
#include "tests/support/LogCapture.h"

namespace rw {
namespace {

using test::LogCapture;

MeshGenerator::RoadEdges Edges(float curbWidth, float curbHeight, float thickness, bool curbsOnly = false) {
    MeshGenerator::RoadEdges edges;
    edges.curbWidth = curbWidth;
    edges.curbHeight = curbHeight;
    edges.thickness = thickness;
    edges.curbsOnly = curbsOnly;
    return edges;
}

MeshGenerator::RoadEdges CurbsFrom(float left, float right) {
    MeshGenerator::RoadEdges edges = Edges(0.3f, 0.1f, 0.0f, true);
    edges.leftCurbFrom = left;
    edges.rightCurbFrom = right;
    return edges;
}

// The volume a closed mesh encloses, positive when its faces look outwards.
float SignedVolume(const Mesh& mesh) {
    float volume = 0.0f;
    for (size_t t = 0; t + 2 < mesh.triangles.size(); t += 3) {
        const Vector3& a = mesh.vertices[mesh.triangles[t]];
        const Vector3& b = mesh.vertices[mesh.triangles[t + 1]];
        const Vector3& c = mesh.vertices[mesh.triangles[t + 2]];
        volume += Vector3::Dot(a, Vector3::Cross(b, c)) / 6.0f;
    }
    return volume;
}

// Closed and consistently wound: with seam vertices merged by position, every edge is used once in each
// direction. A missing strip, a doubled face or one wound against its neighbours breaks this.
::testing::AssertionResult IsWatertight(const Mesh& mesh) {
    std::map<std::tuple<long, long, long>, uint32_t> ids;
    std::vector<uint32_t> merged(mesh.vertices.size());
    for (size_t i = 0; i < mesh.vertices.size(); ++i) {
        const Vector3& v = mesh.vertices[i];
        const auto key = std::make_tuple(std::lround(v.x * 1e4f), std::lround(v.y * 1e4f), std::lround(v.z * 1e4f));
        merged[i] = ids.emplace(key, static_cast<uint32_t>(ids.size())).first->second;
    }
    std::map<std::pair<uint32_t, uint32_t>, int> directed;
    for (size_t t = 0; t + 2 < mesh.triangles.size(); t += 3) {
        for (size_t k = 0; k < 3; ++k) {
            const uint32_t from = merged[mesh.triangles[t + k]];
            const uint32_t to = merged[mesh.triangles[t + (k + 1) % 3]];
            ++directed[{from, to}];
        }
    }
    for (const auto& [edge, count] : directed) {
        const auto back = directed.find({edge.second, edge.first});
        if (count != 1 || back == directed.end() || back->second != 1) {
            return ::testing::AssertionFailure()
                   << "edge " << edge.first << "-" << edge.second << " is used " << count << " times one way and "
                   << (back == directed.end() ? 0 : back->second) << " the other";
        }
    }
    return ::testing::AssertionSuccess();
}

void Bounds(const Mesh& mesh, Vector3& low, Vector3& high) {
    low = mesh.vertices.front();
    high = mesh.vertices.front();
    for (const Vector3& v : mesh.vertices) {
        low = Vector3::Min(low, v);
        high = Vector3::Max(high, v);
    }
}

struct NewShapeCase {
    std::string name;
    std::function<Mesh()> make;
    // Solids are watertight and enclose about this volume; 0 for open shapes (roads) and for solids whose volume
    // is not worked out here (they are checked for being closed on their own).
    float volume;
};

std::ostream& operator<<(std::ostream& out, const NewShapeCase& shape) {
    return out << shape.name;
}

class MeshGeneratorShapeTest : public ::testing::TestWithParam<NewShapeCase> {};
class MeshGeneratorSolidTest : public ::testing::TestWithParam<NewShapeCase> {};

TEST_P(MeshGeneratorShapeTest, IsValidWithUnitNormalsAndFacesWoundTheirWay) {
    const Mesh mesh = GetParam().make();
    std::string why;
    ASSERT_TRUE(mesh.IsValid(&why)) << why;
    ASSERT_FALSE(mesh.triangles.empty());
    for (size_t i = 0; i < mesh.normals.size(); ++i) {
        ASSERT_NEAR(mesh.normals[i].Magnitude(), 1.0f, 1e-4f) << "normal " << i;
    }
    for (size_t t = 0; t + 2 < mesh.triangles.size(); t += 3) {
        const uint32_t a = mesh.triangles[t];
        const uint32_t b = mesh.triangles[t + 1];
        const uint32_t c = mesh.triangles[t + 2];
        const Vector3 face = Vector3::Cross(mesh.vertices[b] - mesh.vertices[a], mesh.vertices[c] - mesh.vertices[a]);
        ASSERT_GT(face.Magnitude(), 1e-9f) << "triangle " << t / 3 << " has no area";
        for (uint32_t corner : {a, b, c}) {
            ASSERT_GT(Vector3::Dot(face, mesh.normals[corner]), 0.0f) << "triangle " << t / 3 << " is wound backwards";
        }
    }
}

TEST_P(MeshGeneratorSolidTest, IsClosedAndFacesOutwards) {
    const Mesh mesh = GetParam().make();
    EXPECT_TRUE(IsWatertight(mesh));
    // The rounded parts are cut from chords, so a little under the true volume.
    EXPECT_NEAR(SignedVolume(mesh), GetParam().volume, GetParam().volume * 0.01f);
}

// A box of 2 x 1 x 3 with edges rounded by 0.2: the inner box, its faces pushed out, its edges as quarter
// cylinders and its corners as an eighth of a sphere each.
float RoundedBoxVolume(float a, float b, float c, float r) {
    const float x = a - 2 * r;
    const float y = b - 2 * r;
    const float z = c - 2 * r;
    return x * y * z + 2 * r * (x * y + y * z + x * z) + Mathf::Pi * r * r * (x + y + z) +
           4.0f / 3.0f * Mathf::Pi * r * r * r;
}

// A cylinder of radius R and height H (a ring with a hole of radius `inner`) whose rims are rounded by r. Each
// rounded rim takes away the corner of its cross-section outside a quarter circle, turned round the axis at
// that corner's centroid (which lies 2r / (3 (4 - pi)) from the quarter circle's centre, along each side).
float RoundedCylinderVolume(float R, float H, float r, float inner = 0.0f) {
    const float cornerArea = r * r * (1.0f - Mathf::Pi / 4.0f);
    const float centroid = 2.0f * r / (3.0f * (4.0f - Mathf::Pi));
    float removed = 2.0f * 2.0f * Mathf::Pi * (R - r + centroid) * cornerArea;
    if (inner > 0.0f) {
        removed += 2.0f * 2.0f * Mathf::Pi * (inner + r - centroid) * cornerArea;
    }
    return Mathf::Pi * (R * R - inner * inner) * H - removed;
}

// An extrusion of an outline of area A and perimeter P across w, its side edges rounded by r: each rounded strip
// is the outline shrunk by r - sqrt(r^2 - t^2) at t beyond the flat faces, and an outline whose corners all turn
// by a right angle (k of them outwards, the others inwards) shrunk by d keeps A - P d + (2k - n) d^2 of its area.
float RoundedExtrusionVolume(float area, float perimeter, float w, float r, float cornerTerm) {
    return area * w - 2.0f * perimeter * r * r * (1.0f - Mathf::Pi / 4.0f) +
           2.0f * cornerTerm * r * r * r * (5.0f / 3.0f - Mathf::Pi / 2.0f);
}

MeshGenerator::ExtrusionOptions Extruded(float bevel, float taper = 0.0f, float smoothDegrees = 0.0f) {
    MeshGenerator::ExtrusionOptions options;
    options.bevel = bevel;
    options.bevelSegments = 6;
    options.taper = taper;
    options.smoothDegrees = smoothDegrees;
    return options;
}

// An L in the side view, clockwise: one corner turns inwards.
const std::vector<Vector2> LOutline = {{0.0f, 0.0f}, {0.0f, 2.0f}, {1.5f, 2.0f},
                                       {1.5f, 1.0f}, {4.0f, 1.0f}, {4.0f, 0.0f}};
// A car's side: bonnet, screen, roof and tail, with a corner in the middle of the floor.
const std::vector<Vector2> CarOutline = {{-1.9f, 0.3f}, {0.0f, 0.3f},  {1.9f, 0.3f},  {2.0f, 0.7f},  {1.7f, 0.95f},
                                         {0.6f, 1.05f}, {-0.1f, 1.6f}, {-1.3f, 1.6f}, {-1.8f, 1.1f}, {-2.0f, 0.8f}};

std::vector<NewShapeCase> AllShapes() {
    return {
        NewShapeCase{"Extrusion", [] { return MeshGenerator::Extrusion(LOutline, 1.5f); }, 5.5f * 1.5f},
        NewShapeCase{"RoundedExtrusion", [] { return MeshGenerator::Extrusion(LOutline, 1.5f, Extruded(0.1f)); },
                     RoundedExtrusionVolume(5.5f, 12.0f, 1.5f, 0.1f, 4.0f)},
        // Each side leans in by 0.3 per unit of height: a box of 3 x 1 across 2 keeps 3 (2 - 0.3) of its volume.
        NewShapeCase{"TaperedExtrusion",
                     [] {
                         return MeshGenerator::Extrusion({{0.0f, 0.0f}, {3.0f, 0.0f}, {3.0f, 1.0f}, {0.0f, 1.0f}}, 2.0f,
                                                         Extruded(0.0f, 0.3f));
                     },
                     5.1f},
        NewShapeCase{"CarBody", [] { return MeshGenerator::Extrusion(CarOutline, 1.8f, Extruded(0.2f, 0.12f, 40.0f)); },
                     0.0f},
        NewShapeCase{"RoundedBox", [] { return MeshGenerator::Box(Vector3(2.0f, 1.0f, 3.0f), 0.2f, 4); },
                     RoundedBoxVolume(2.0f, 1.0f, 3.0f, 0.2f)},
        NewShapeCase{"BoxRoundedAsFarAsItGoes", [] { return MeshGenerator::Box(Vector3(1.0f, 1.0f, 1.0f), 0.5f, 8); },
                     4.0f / 3.0f * Mathf::Pi * 0.125f},
        NewShapeCase{"RoundedCylinder", [] { return MeshGenerator::Cylinder(1.0f, 0.6f, 96, 0.15f, 6); },
                     RoundedCylinderVolume(1.0f, 0.6f, 0.15f)},
        NewShapeCase{"Ring", [] { return MeshGenerator::Cylinder(1.0f, 0.5f, 128, 0.0f, 3, 0.6f); },
                     Mathf::Pi * (1.0f - 0.36f) * 0.5f},
        NewShapeCase{"RoundedRing", [] { return MeshGenerator::Cylinder(1.0f, 0.5f, 128, 0.1f, 6, 0.6f); },
                     RoundedCylinderVolume(1.0f, 0.5f, 0.1f, 0.6f)},
        NewShapeCase{"RoadWithCurbs",
                     [] { return MeshGenerator::RoadStrip(10.0f, 4.0f, 3, 0.0f, 0.0f, Edges(0.3f, 0.15f, 0.0f)); },
                     0.0f},
        NewShapeCase{"CurveWithCurbsAndSlab",
                     [] { return MeshGenerator::RoadStrip(0.0f, 4.0f, 12, 8.0f, -90.0f, Edges(0.3f, 0.15f, 0.5f)); },
                     0.0f},
        NewShapeCase{"SlabWithoutCurbs",
                     [] { return MeshGenerator::RoadStrip(6.0f, 4.0f, 2, 0.0f, 0.0f, Edges(0.0f, 0.0f, 0.4f)); }, 0.0f},
        NewShapeCase{
            "CurbsAlone",
            [] { return MeshGenerator::RoadStrip(0.0f, 4.0f, 8, 10.0f, 45.0f, Edges(0.4f, 0.2f, 0.5f, true)); }, 0.0f}};
}

std::vector<NewShapeCase> Solids() {
    std::vector<NewShapeCase> solids;
    for (const NewShapeCase& shape : AllShapes()) {
        if (shape.volume > 0.0f) {
            solids.push_back(shape);
        }
    }
    return solids;
}

std::string CaseName(const ::testing::TestParamInfo<NewShapeCase>& info) {
    return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(Shapes, MeshGeneratorShapeTest, ::testing::ValuesIn(AllShapes()), CaseName);
INSTANTIATE_TEST_SUITE_P(Solids, MeshGeneratorSolidTest, ::testing::ValuesIn(Solids()), CaseName);

TEST(MeshGeneratorTest, WithoutTheNewParametersEveryShapeIsTheOldOne) {
    struct Case {
        std::string name;
        Mesh withDefaults;
        Mesh withZeros;
    };
    const Case cases[] = {
        {"Box", MeshGenerator::Box(Vector3(1.0f, 2.0f, 3.0f)), MeshGenerator::Box(Vector3(1.0f, 2.0f, 3.0f), 0.0f, 5)},
        {"Cylinder", MeshGenerator::Cylinder(0.5f, 1.0f, 16), MeshGenerator::Cylinder(0.5f, 1.0f, 16, 0.0f, 5, 0.0f)},
        {"RoadStrip", MeshGenerator::RoadStrip(0.0f, 4.0f, 6, 10.0f, 90.0f),
         MeshGenerator::RoadStrip(0.0f, 4.0f, 6, 10.0f, 90.0f, Edges(0.0f, 0.2f, 0.0f))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.withDefaults.vertices, c.withZeros.vertices);
        EXPECT_EQ(c.withDefaults.normals, c.withZeros.normals);
        EXPECT_EQ(c.withDefaults.triangles, c.withZeros.triangles);
    }
    EXPECT_EQ(MeshGenerator::Box(Vector3(1.0f, 2.0f, 3.0f)).triangles.size(), 36u);
}

TEST(MeshGeneratorTest, AnExtrusionIsClosedAndStaysInsideItsOutlineAndWidth) {
    struct Case {
        const char* name;
        std::vector<Vector2> outline;
        MeshGenerator::ExtrusionOptions options;
    };
    const Case cases[] = {
        {"car", CarOutline, Extruded(0.2f, 0.12f, 40.0f)},
        {"car turned the other way round", std::vector<Vector2>(CarOutline.rbegin(), CarOutline.rend()),
         Extruded(0.2f, 0.12f, 40.0f)},
        {"bevel too big for the outline", {{0.0f, 0.0f}, {0.3f, 0.0f}, {0.3f, 0.1f}, {0.0f, 0.1f}}, Extruded(0.4f)},
        {"taper beyond the top", {{0.0f, 0.0f}, {1.0f, 0.0f}, {0.5f, 3.0f}}, Extruded(0.05f, 5.0f)},
    };
    const float width = 1.8f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Mesh mesh = MeshGenerator::Extrusion(c.outline, width, c.options);
        std::string why;
        ASSERT_TRUE(mesh.IsValid(&why)) << why;
        ASSERT_FALSE(mesh.triangles.empty());
        EXPECT_TRUE(IsWatertight(mesh));
        EXPECT_GT(SignedVolume(mesh), 0.0f) << "faces look outwards";
        Vector3 low;
        Vector3 high;
        Bounds(mesh, low, high);
        Vector2 outlineLow = c.outline.front();
        Vector2 outlineHigh = c.outline.front();
        for (const Vector2& point : c.outline) {
            outlineLow = Vector2::Min(outlineLow, point);
            outlineHigh = Vector2::Max(outlineHigh, point);
        }
        // The widest place is the bottom of the flat sides, which a taper has already drawn in a little.
        EXPECT_LE(high.x, width / 2 + 1e-5f);
        EXPECT_GE(high.x, width / 2 - c.options.taper * c.options.bevel - 1e-5f);
        EXPECT_NEAR(low.x, -high.x, 1e-5f);
        EXPECT_NEAR(low.y, outlineLow.y, 1e-5f);
        EXPECT_NEAR(high.y, outlineHigh.y, 1e-5f);
        EXPECT_NEAR(low.z, outlineLow.x, 1e-5f);
        EXPECT_NEAR(high.z, outlineHigh.x, 1e-5f);
        // A taper narrows the top but always leaves it some width.
        float topWidth = 0.0f;
        for (const Vector3& v : mesh.vertices) {
            if (v.y > high.y - 1e-5f) {
                topWidth = std::max(topWidth, 2.0f * std::fabs(v.x));
            }
        }
        EXPECT_GT(topWidth, 0.05f * width);
        if (c.options.taper > 0.0f) {
            EXPECT_LT(topWidth, width - 2.0f * c.options.bevel);
        }
    }
}

TEST(MeshGeneratorTest, OnlySimpleOutlinesAreExtruded) {
    struct Case {
        const char* name;
        std::vector<Vector2> outline;
        const char* why;
    };
    const Case cases[] = {
        {"triangle", {{0.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, 1.0f}}, ""},
        {"repeated and in-line corners", {{0.0f, 0.0f}, {0.5f, 0.0f}, {1.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, 1.0f}}, ""},
        {"two corners", {{0.0f, 0.0f}, {1.0f, 0.0f}}, "an outline needs at least three corners that are not in a line"},
        {"a line",
         {{0.0f, 0.0f}, {1.0f, 0.0f}, {2.0f, 0.0f}},
         "an outline needs at least three corners that are not in a line"},
        {"bow tie", {{0.0f, 0.0f}, {1.0f, 1.0f}, {1.0f, 0.0f}, {0.0f, 1.0f}}, "the outline crosses itself"},
        {"touching itself",
         {{0.0f, 0.0f}, {2.0f, 0.0f}, {2.0f, 2.0f}, {1.0f, 0.0f}, {0.0f, 2.0f}},
         "the outline crosses itself"},
        {"folding back",
         {{0.0f, 0.0f}, {2.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}},
         "the outline folds back on itself at a corner"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string why;
        EXPECT_EQ(MeshGenerator::IsSimpleOutline(c.outline, &why), std::string(c.why).empty());
        EXPECT_EQ(why, c.why);
        EXPECT_EQ(MeshGenerator::Extrusion(c.outline, 1.0f).triangles.empty(), !std::string(c.why).empty());
    }
}

TEST(MeshGeneratorTest, ARoundedBoxKeepsItsSizeFlatFacesAndDiagonalCorners) {
    for (const float bevel : {0.1f, 0.5f, 3.0f}) {
        SCOPED_TRACE(bevel);
        const Mesh box = MeshGenerator::Box(Vector3(2.0f, 1.0f, 4.0f), bevel, 3);
        Vector3 low;
        Vector3 high;
        Bounds(box, low, high);
        // A bevel past half the thinnest side rounds that side fully and goes no further.
        EXPECT_TRUE(Vector3::Approximately(low, Vector3(-1.0f, -0.5f, -2.0f), 1e-5f));
        EXPECT_TRUE(Vector3::Approximately(high, Vector3(1.0f, 0.5f, 2.0f), 1e-5f));
        const float used = std::min(bevel, 0.5f);
        for (size_t i = 0; i < box.vertices.size(); ++i) {
            const Vector3& v = box.vertices[i];
            const Vector3& n = box.normals[i];
            // On the flat part of the top, the normal is straight up; at a corner it points out along the
            // diagonal of the rounding.
            if (std::fabs(v.y - 0.5f) < 1e-5f && std::fabs(v.x) < 1.0f - used - 1e-4f &&
                std::fabs(v.z) < 2.0f - used - 1e-4f) {
                EXPECT_TRUE(Vector3::Approximately(n, Vector3::Up(), 1e-5f)) << "vertex " << i;
            }
            const Vector3 core(std::clamp(v.x, -1.0f + used, 1.0f - used), std::clamp(v.y, -0.5f + used, 0.5f - used),
                               std::clamp(v.z, -2.0f + used, 2.0f - used));
            EXPECT_NEAR(Vector3::Distance(v, core), used, 1e-4f) << "vertex " << i << " is off the rounded surface";
            EXPECT_TRUE(Vector3::Approximately(n, (v - core).Normalized(), 1e-3f)) << "vertex " << i;
        }
    }
}

TEST(MeshGeneratorTest, ARoundedCylinderAndARingStayWithinTheirRadii) {
    struct Case {
        float bevel;
        float inner;
    };
    for (const Case& c : {Case{0.1f, 0.0f}, Case{0.1f, 0.4f}, Case{0.0f, 0.4f}, Case{2.0f, 0.4f}}) {
        SCOPED_TRACE(::testing::Message() << "bevel " << c.bevel << " inner " << c.inner);
        const Mesh mesh = MeshGenerator::Cylinder(0.8f, 0.5f, 24, c.bevel, 3, c.inner);
        Vector3 low;
        Vector3 high;
        Bounds(mesh, low, high);
        EXPECT_NEAR(low.y, -0.25f, 1e-5f);
        EXPECT_NEAR(high.y, 0.25f, 1e-5f);
        EXPECT_NEAR(high.x, 0.8f, 1e-4f);
        float nearest = 1e9f;
        float farthest = 0.0f;
        for (const Vector3& v : mesh.vertices) {
            const float fromAxis = std::hypot(v.x, v.z);
            nearest = std::min(nearest, fromAxis);
            farthest = std::max(farthest, fromAxis);
        }
        EXPECT_LE(farthest, 0.8f + 1e-4f);
        if (c.inner > 0.0f) {
            // The hole stays open: nothing reaches inside the inner radius.
            EXPECT_NEAR(nearest, c.inner, 1e-4f);
        }
    }
}

TEST(MeshGeneratorTest, CurbsRiseOutsideTheRoadAndTheSlabHangsBelowIt) {
    struct Case {
        std::string name;
        float arcRadius;
        float arcAngle;
        bool curbsOnly;
    };
    const float half = 2.0f;
    const float curbWidth = 0.3f;
    const float curbHeight = 0.15f;
    const float thickness = 0.5f;
    for (const Case& c : {Case{"straight", 0.0f, 0.0f, false}, Case{"right turn", 10.0f, 90.0f, false},
                          Case{"left turn, curbs alone", 10.0f, -60.0f, true}}) {
        SCOPED_TRACE(c.name);
        const Mesh road = MeshGenerator::RoadStrip(12.0f, 2.0f * half, 8, c.arcRadius, c.arcAngle,
                                                   Edges(curbWidth, curbHeight, thickness, c.curbsOnly));
        const bool arc = c.arcRadius > 0.0f;
        const Vector3 centre(c.arcAngle > 0.0f ? c.arcRadius : -c.arcRadius, 0.0f, 0.0f);
        float lowest = 0.0f;
        float highest = 0.0f;
        bool surfaceSeen = false;
        for (size_t i = 0; i < road.vertices.size(); ++i) {
            const Vector3& v = road.vertices[i];
            // How far the vertex lies across the road from its centre line.
            const float across = arc ? std::fabs(std::hypot(v.x - centre.x, v.z) - c.arcRadius) : std::fabs(v.x);
            lowest = std::min(lowest, v.y);
            highest = std::max(highest, v.y);
            EXPECT_LE(across, half + curbWidth + 1e-3f) << "vertex " << i;
            if (v.y > 1e-5f) {
                // Only the curbs rise, and only outside the driving surface.
                EXPECT_GE(across, half - 1e-3f) << "vertex " << i;
                EXPECT_NEAR(v.y, curbHeight, 1e-5f) << "vertex " << i;
            }
            // The driving surface: level with the centre line, facing up, edged where the curbs begin.
            if (std::fabs(v.y) < 1e-5f && across < half + 1e-3f &&
                Vector3::Approximately(road.normals[i], Vector3::Up(), 1e-5f)) {
                surfaceSeen = true;
            }
        }
        EXPECT_NEAR(highest, curbHeight, 1e-5f);
        EXPECT_NEAR(lowest, -thickness, 1e-5f);
        EXPECT_EQ(surfaceSeen, !c.curbsOnly);
    }
}

// Where a road forks, a curb of the strip begins part of the way along: nothing of that side lies before the start,
// and an end face looking back to the road's start closes it there; the other side runs the whole way.
TEST(MeshGeneratorTest, ACurbBegunPartOfTheWayAlongIsClosedWhereItBegins) {
    struct Case {
        std::string name;
        float arcAngle;
        float leftFrom;
        float rightFrom;
    };
    const float radius = 10.0f;
    for (const Case& c :
         {Case{"straight, right curb", 0.0f, 0.0f, 8.9f}, Case{"right turn, left curb", 90.0f, 8.74f, 0.0f},
          Case{"left turn, right curb", -90.0f, 0.0f, 8.74f}}) {
        SCOPED_TRACE(c.name);
        MeshGenerator::RoadEdges edges = Edges(0.3f, 0.12f, 0.4f, true);
        edges.leftCurbFrom = c.leftFrom;
        edges.rightCurbFrom = c.rightFrom;
        const Mesh curbs =
            MeshGenerator::RoadStrip(20.0f, 4.0f, 24, c.arcAngle != 0.0f ? radius : 0.0f, c.arcAngle, edges);
        const bool arc = c.arcAngle != 0.0f;
        const float turn = c.arcAngle > 0.0f ? 1.0f : -1.0f;
        const Vector3 centre(turn * radius, 0.0f, 0.0f);
        // Each side's first distance along the centre line, and whether a face there looks back to the start.
        float first[2] = {1e9f, 1e9f};
        bool closed[2] = {false, false};
        for (size_t i = 0; i < curbs.vertices.size(); ++i) {
            const Vector3& v = curbs.vertices[i];
            const Vector3 fromCentre = v - centre;
            const float along = arc ? radius * std::atan2(v.z, turn * -fromCentre.x) : v.z;
            const bool right = arc ? (std::hypot(fromCentre.x, v.z) < radius) == (turn > 0.0f) : v.x > 0.0f;
            const int side = right ? 1 : 0;
            first[side] = std::min(first[side], along);
            const Vector3 back = arc ? Vector3(-turn * std::sin(along / radius), 0.0f, -std::cos(along / radius))
                                     : Vector3(0.0f, 0.0f, -1.0f);
            closed[side] |= Vector3::Approximately(curbs.normals[i], back, 1e-4f);
        }
        EXPECT_NEAR(first[0], c.leftFrom, 1e-3f);
        EXPECT_NEAR(first[1], c.rightFrom, 1e-3f);
        EXPECT_EQ(closed[0], c.leftFrom > 0.0f);
        EXPECT_EQ(closed[1], c.rightFrom > 0.0f);
    }
}

class MeshGeneratorFileTest : public ::testing::Test {
protected:
    std::shared_ptr<const Mesh> Load(const std::string& text) {
        folder.Write("m.json", text);
        AssetDatabase assets(folder.path());
        return assets.Load<Mesh>("m.json");
    }

    LogCapture log;
    test::TestFolder folder;
};

TEST_F(MeshGeneratorFileTest, TheNewFieldsReachTheGenerator) {
    struct Case {
        std::string text;
        Mesh expected;
    };
    const Case cases[] = {
        {R"({"shape": "Box", "size": [1, 0.5, 2], "bevel": 0.1, "bevelSegments": 2})",
         MeshGenerator::Box(Vector3(1.0f, 0.5f, 2.0f), 0.1f, 2)},
        {R"({"shape": "Cylinder", "radius": 0.4, "height": 0.3, "segments": 20, "bevel": 0.05, "innerRadius": 0.2})",
         MeshGenerator::Cylinder(0.4f, 0.3f, 20, 0.05f, MeshGenerator::DefaultBevelSegments, 0.2f)},
        {R"({"shape": "RoadStrip", "width": 4, "length": 20, "segments": 2, "curbWidth": 0.3, "curbHeight": 0.1,
             "thickness": 0.6, "curbsOnly": true})",
         MeshGenerator::RoadStrip(20.0f, 4.0f, 2, 0.0f, 0.0f, Edges(0.3f, 0.1f, 0.6f, true))},
        {R"({"shape": "RoadStrip", "width": 4, "length": 20, "segments": 4, "curbWidth": 0.3, "curbHeight": 0.1,
             "curbsOnly": true, "leftCurbFrom": 3, "rightCurbFrom": 9})",
         MeshGenerator::RoadStrip(20.0f, 4.0f, 4, 0.0f, 0.0f, CurbsFrom(3.0f, 9.0f))},
        {R"({"shape": "Extrusion", "outline": [[0, 0], [0, 2], [1.5, 2], [1.5, 1], [4, 1], [4, 0]], "width": 1.5,
             "bevel": 0.2, "bevelSegments": 6, "taper": 0.1, "smoothDegrees": 30})",
         MeshGenerator::Extrusion(LOutline, 1.5f, Extruded(0.2f, 0.1f, 30.0f))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto mesh = Load(c.text);
        ASSERT_NE(mesh, nullptr);
        EXPECT_EQ(mesh->vertices, c.expected.vertices);
        EXPECT_EQ(mesh->triangles, c.expected.triangles);
    }
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(MeshGeneratorFileTest, BadNewFieldsAreReportedAndReadAsNone) {
    struct Case {
        std::string text;
        std::string error;
        Mesh expected;
    };
    const Case cases[] = {
        {R"({"shape": "Box", "size": [1, 1, 1], "bevel": -0.1})",
         "m.json: /bevel: expected a number of 0 or more, got -0.1", MeshGenerator::Box(Vector3::One())},
        {R"({"shape": "Cylinder", "radius": 0.5, "innerRadius": 0.5})",
         "m.json: /innerRadius: expected a number below the radius 0.5, got 0.5",
         MeshGenerator::Cylinder(0.5f, 1.0f, 24)},
        {R"({"shape": "RoadStrip", "width": 4, "curbHeight": -1})",
         "m.json: /curbHeight: expected a number of 0 or more, got -1.0", MeshGenerator::RoadStrip(1.0f, 4.0f, 1)},
        {R"({"shape": "RoadStrip", "width": 4, "curbsOnly": true})",
         "m.json: /curbsOnly: curbs alone need a curbWidth and a curbHeight above 0; the mesh is left empty", Mesh()},
        {R"({"shape": "RoadStrip", "width": 4, "curbWidth": 0.3, "curbHeight": 0.1, "rightCurbFrom": 5})",
         "m.json: /rightCurbFrom: only a strip of curbs alone can begin a curb further along; the curb runs the whole "
         "way",
         MeshGenerator::RoadStrip(1.0f, 4.0f, 1, 0.0f, 0.0f, Edges(0.3f, 0.1f, 0.0f))},
        {R"({"shape": "Extrusion", "outline": [[0, 0], [1, 1], [1, 0], [0, 1]]})",
         "m.json: /outline: the outline crosses itself; the mesh is left empty", Mesh()},
        {R"({"shape": "Extrusion", "outline": [[0, 0], [1, 0], [0, 1]], "taper": -1})",
         "m.json: /taper: expected a number of 0 or more, got -1.0",
         MeshGenerator::Extrusion({{0.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, 1.0f}}, 1.0f)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        log.Clear();
        const auto mesh = Load(c.text);
        ASSERT_NE(mesh, nullptr);
        EXPECT_EQ(mesh->vertices, c.expected.vertices);
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Lines()[0].text, c.error);
    }
}

}  // namespace
}  // namespace rw
