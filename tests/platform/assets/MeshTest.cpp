/*
 * Checks generated meshes and meshes loaded from JSON against geometry worked out by hand. The
 * parameterised tests build each shape from a ShapeCase and put it through the same checks on
 * normals, texture coordinates and winding, while the plain tests pin down sizes, end points and
 * tiling. The file tests load through an AssetDatabase, then compare the mesh with a direct
 * generator call or the captured log with the expected text. The last two tests look at
 * shadowCaster, the optional coarser mesh attached to a loaded one.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/assets/AssetDatabase.h"
#include "platform/assets/Mesh.h"
#include "platform/assets/MeshGenerator.h"
#include "tests/platform/assets/TestFolder.h"
#include "tests/support/LogCapture.h"

namespace rw {
namespace {

using test::LogCapture;

// One row of the shape table. The mesh is built by a function, so the generator runs inside the
// test body and a failure there belongs to the named case.
struct ShapeCase {
    std::string name;
    std::function<Mesh()> make;
    // Closed shapes around the origin: every face must look away from it.
    bool closed;
    // Flat shapes: every normal must be up.
    bool flat;
};

// GoogleTest prints parameters through this operator; without it a failing case would be shown as
// raw bytes.
std::ostream& operator<<(std::ostream& out, const ShapeCase& shape) {
    return out << shape.name;
}

class MeshShapeTest : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(MeshShapeTest, IsWellFormed) {
    const Mesh mesh = GetParam().make();
    std::string why;
    ASSERT_TRUE(mesh.IsValid(&why)) << why;
    ASSERT_FALSE(mesh.triangles.empty());
    for (size_t i = 0; i < mesh.normals.size(); ++i) {
        EXPECT_NEAR(mesh.normals[i].Magnitude(), 1.0f, 1e-5f) << "normal " << i;
        if (GetParam().flat) {
            EXPECT_TRUE(Vector3::Approximately(mesh.normals[i], Vector3::Up())) << "normal " << i;
        }
    }
    // Only v may pass 1: a road repeats its texture along its length, so the 12 long, 4 wide
    // straight road ends at v = 3.
    for (const Vector2& uv : mesh.uv) {
        EXPECT_GE(uv.x, 0.0f);
        EXPECT_LE(uv.x, 1.0f);
        EXPECT_GE(uv.y, 0.0f);
    }
}

TEST_P(MeshShapeTest, TrianglesFaceTheWayTheirNormalsDo) {
    const Mesh mesh = GetParam().make();
    for (size_t t = 0; t + 2 < mesh.triangles.size(); t += 3) {
        const uint32_t a = mesh.triangles[t];
        const uint32_t b = mesh.triangles[t + 1];
        const uint32_t c = mesh.triangles[t + 2];
        // The cross product of two edges is perpendicular to the triangle and twice its area long.
        // The area check comes first because a degenerate triangle gives a zero vector, which
        // would then be reported misleadingly as wound backwards.
        const Vector3 face = Vector3::Cross(mesh.vertices[b] - mesh.vertices[a], mesh.vertices[c] - mesh.vertices[a]);
        ASSERT_GT(face.Magnitude(), 1e-6f) << "triangle " << t / 3 << " has no area";
        for (uint32_t corner : {a, b, c}) {
            EXPECT_GT(Vector3::Dot(face, mesh.normals[corner]), 0.0f) << "triangle " << t / 3 << " is wound backwards";
        }
        if (GetParam().closed) {
            // The centroid serves as the outward direction, which holds only for convex shapes
            // around the origin. On the box's x = 1 side each centroid has x = 1, so an outward
            // face gives a positive dot product. A ring or a shape set off from the origin must
            // not be marked closed.
            const Vector3 centre = (mesh.vertices[a] + mesh.vertices[b] + mesh.vertices[c]) / 3.0f;
            EXPECT_GT(Vector3::Dot(face, centre), 0.0f) << "triangle " << t / 3 << " faces inwards";
        }
    }
}

// The curves pass a length of 0 because radius and angle decide how far they run. The closing
// lambda makes each name part of the test's name, so names must be unique and hold only letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Shapes, MeshShapeTest,
    ::testing::Values(
        ShapeCase{"Box", [] { return MeshGenerator::Box(Vector3(2.0f, 4.0f, 6.0f)); }, true, false},
        ShapeCase{"Cylinder", [] { return MeshGenerator::Cylinder(1.5f, 3.0f, 12); }, true, false},
        ShapeCase{"Plane", [] { return MeshGenerator::Plane(4.0f, 2.0f, 3); }, false, true},
        ShapeCase{"StraightRoad", [] { return MeshGenerator::RoadStrip(12.0f, 4.0f, 6); }, false, true},
        ShapeCase{"RightCurve", [] { return MeshGenerator::RoadStrip(0.0f, 4.0f, 9, 10.0f, 90.0f); }, false, true},
        ShapeCase{"LeftCurve", [] { return MeshGenerator::RoadStrip(0.0f, 4.0f, 9, 10.0f, -45.0f); }, false, true}),
    [](const ::testing::TestParamInfo<ShapeCase>& info) { return info.param.name; });

// Exact comparison works since half of each size is exactly representable. The 36 indices are six
// sides of two triangles with three corners each.
TEST(MeshGeneratorTest, BoxSpansItsSize) {
    const Mesh box = MeshGenerator::Box(Vector3(2.0f, 4.0f, 6.0f));
    Vector3 low = box.vertices.front();
    Vector3 high = box.vertices.front();
    for (const Vector3& v : box.vertices) {
        low = Vector3::Min(low, v);
        high = Vector3::Max(high, v);
    }
    EXPECT_EQ(low, Vector3(-1.0f, -2.0f, -3.0f));
    EXPECT_EQ(high, Vector3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(box.triangles.size(), 36u);
}

// Vertices come in left and right pairs, starting at z = 0 with x at minus and plus half the
// width. The final v is length over width, 12 / 4 = 3.
TEST(MeshGeneratorTest, AStraightRoadRunsAlongForwardAndTilesOncePerWidth) {
    const Mesh road = MeshGenerator::RoadStrip(12.0f, 4.0f, 6);
    EXPECT_EQ(road.vertices.front(), Vector3(-2.0f, 0.0f, 0.0f));
    EXPECT_EQ(road.vertices[1], Vector3(2.0f, 0.0f, 0.0f));
    EXPECT_TRUE(Vector3::Approximately(road.vertices.back(), Vector3(2.0f, 0.0f, 12.0f)));
    EXPECT_FLOAT_EQ(road.uv.back().y, 3.0f);
}

// A curve must end where the next piece begins: for a turn of `angle` on a circle of `radius`.
TEST(MeshGeneratorTest, ACurvedRoadEndsOnItsCircleHeadingTheTurnedWay) {
    // The circle's centre lies at x = 10 for a right turn and x = -10 for a left one. A quarter
    // turn therefore ends 10 to the side and 10 ahead, and a half turn ends at x = 20, level with
    // the start and heading back.
    struct Case {
        float angle;
        Vector3 end;
        Vector3 heading;
    };
    const float radius = 10.0f;
    for (const Case& c : {Case{90.0f, Vector3(10.0f, 0.0f, 10.0f), Vector3::Right()},
                          Case{-90.0f, Vector3(-10.0f, 0.0f, 10.0f), Vector3::Left()},
                          Case{180.0f, Vector3(20.0f, 0.0f, 0.0f), Vector3::Back()}}) {
        SCOPED_TRACE(c.angle);
        // The last argument is the fraction of the way along, so 1 asks for the frame at the very
        // end.
        const MeshGenerator::RoadFrame end = MeshGenerator::RoadStripFrame(0.0f, radius, c.angle, 1.0f);
        EXPECT_TRUE(Vector3::Approximately(end.position, c.end, 1e-4f));
        EXPECT_TRUE(Vector3::Approximately(end.forward, c.heading, 1e-5f));

        // The length argument is 0, yet the texture check below expects the arc's own length: for
        // 90 degrees, 10 * pi / 2 = 15.71, which over the width of 4 gives a final v of about
        // 3.93.
        const Mesh road = MeshGenerator::RoadStrip(0.0f, 4.0f, 8, radius, c.angle);
        const Vector3 centre(c.angle > 0.0f ? radius : -radius, 0.0f, 0.0f);
        // Steps by two because each slice is a left and right pair; a change to the generator's
        // vertex order would break this loop.
        for (size_t i = 0; i + 1 < road.vertices.size(); i += 2) {
            // Each slice keeps the road's width, straddling the circle.
            EXPECT_NEAR(Vector3::Distance(road.vertices[i], road.vertices[i + 1]), 4.0f, 1e-4f);
            const Vector3 middle = (road.vertices[i] + road.vertices[i + 1]) * 0.5f;
            EXPECT_NEAR(Vector3::Distance(middle, centre), radius, 1e-4f);
        }
        // The texture runs the arc's length.
        EXPECT_NEAR(road.uv.back().y, radius * std::fabs(c.angle) * Mathf::Deg2Rad / 4.0f, 1e-4f);
    }
}

// Each test gets a fresh capture, in place before its body runs, so messages logged while loading
// can be counted.
class MeshFileTest : public ::testing::Test {
protected:
    LogCapture log;
};

TEST_F(MeshFileTest, AShapeFileMakesTheGeneratedMesh) {
    AssetDatabase assets(test::TestData("assets"));
    auto curve = assets.Load<Mesh>("meshes/Curve.json");
    ASSERT_NE(curve, nullptr);
    // The comparison is exact, so changing the shape in Curve.json means changing these arguments
    // too.
    EXPECT_EQ(curve->vertices, MeshGenerator::RoadStrip(1.0f, 4.0f, 8, 10.0f, 90.0f).vertices);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(MeshFileTest, ListedVerticesWithoutNormalsGetThemFromTheFaces) {
    AssetDatabase assets(test::TestData("assets"));
    auto triangle = assets.Load<Mesh>("meshes/Triangle.json");
    ASSERT_NE(triangle, nullptr);
    // One normal is expected for each of the three vertices. All must point up, so the order of
    // the listed indices matters: reversing it would turn the computed normals down.
    ASSERT_EQ(triangle->normals.size(), 3u);
    for (const Vector3& normal : triangle->normals) {
        EXPECT_TRUE(Vector3::Approximately(normal, Vector3::Up()));
    }
    EXPECT_TRUE(triangle->IsValid());
}

TEST_F(MeshFileTest, BrokenMeshFilesAreReportedAndStillGiveAMesh) {
    struct Case {
        std::string text;
        std::string error;
        // True where nothing can be built, as with bad indices or an unknown shape. False where
        // only one field is bad, since the shape is still generated. Either way Load returns a
        // mesh, and an empty mesh counts as valid.
        bool empty;
    };
    const std::vector<Case> cases = {
        {R"({"shape": "Vertices", "vertices": [[0,0,0],[1,0,0],[0,0,1]], "triangles": [0, 2, 5]})",
         "m.json: /: index 2 is 5, past the 3 vertices; the mesh is left empty", true},
        {R"({"shape": "Vertices", "vertices": [[0,0,0],[1,0,0],[0,0,1]], "triangles": [0, 2]})",
         "m.json: /: the triangle list holds 2 indices, not a multiple of 3; the mesh is left empty", true},
        {R"({"shape": "Cylinder", "radius": -1})", "m.json: /radius: expected a number above 0, got -1.0", false},
        {R"({"shape": "Sphere"})",
         "m.json: /shape: expected one of Vertices, Box, Cylinder, Plane, RoadStrip, Extrusion, got \"Sphere\"", true},
        {R"({"shape": "Box", "size": [1, 2]})", "m.json: /size: expected [x, y, z], got a list of 2", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // A new folder and database for each case let every text use the name m.json without
        // meeting a mesh loaded earlier.
        test::TestFolder folder;
        folder.Write("m.json", c.text);
        AssetDatabase assets(folder.path());
        // The capture is shared by the whole loop, so it is emptied before each load to make the
        // count of exactly one message hold per case.
        log.Clear();
        auto mesh = assets.Load<Mesh>("m.json");
        ASSERT_NE(mesh, nullptr);
        EXPECT_EQ(mesh->vertices.empty(), c.empty);
        EXPECT_TRUE(mesh->IsValid());
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Lines()[0].text, c.error);
    }
}

// A shadow is softened over a few texels of the shadow map; a rounding or a rim finer than that casts through a
// coarser copy of its mesh, which lies inside the true surface and never more than 2 cm below it.
TEST_F(MeshFileTest, RoundedShapesCastThroughCoarserCopiesLyingJustInsideThem) {
    // Signed distances to the true surfaces (negative inside).
    const auto roundedBox = [](const Vector3& half, float bevel) {
        // Captures by value because the returned function outlives the call and the temporary
        // vector passed as half.
        return [=](const Vector3& p) {
            const Vector3 inner = half - Vector3::One() * bevel;
            const Vector3 core = Vector3::Max(-inner, Vector3::Min(inner, p));
            const Vector3 q(std::fabs(p.x) - inner.x, std::fabs(p.y) - inner.y, std::fabs(p.z) - inner.z);
            // Outside the inner box this term is 0 and the distance to the core does the work;
            // inside, that distance is 0 and this term measures the depth. For the headlight,
            // (0.18, 0, 0) gives 0.028 + 0 - 0.028 = 0, on the surface, and the centre gives 0 -
            // 0.012 - 0.028 = -0.04, half the thinnest side.
            const float inside = std::min(std::max({q.x, q.y, q.z}), 0.0f);
            return (p - core).Magnitude() + inside - bevel;
        };
    };
    const auto roundedCylinder = [](float radius, float height, float bevel) {
        // Works in the cross-section of distance from the axis and height, where the cylinder is a
        // rounded rectangle. For the coin, (0.45, 0, 0) gives q = (0.04, -0.01) and so 0.04 + 0 -
        // 0.04 = 0, while the centre gives -0.01 - 0.04 = -0.05.
        return [=](const Vector3& p) {
            const Vector2 q(std::sqrt(p.x * p.x + p.z * p.z) - (radius - bevel),
                            std::fabs(p.y) - (height * 0.5f - bevel));
            const Vector2 out(std::max(q.x, 0.0f), std::max(q.y, 0.0f));
            return out.Magnitude() + std::min(std::max(q.x, q.y), 0.0f) - bevel;
        };
    };
    struct Case {
        const char* what;
        std::string text;
        // Must describe the same solid as the text: the box function takes half sizes where the
        // file gives full ones, and the bevels must agree.
        std::function<float(const Vector3&)> surface;
    };
    const std::vector<Case> cases = {
        {"a car's headlight", R"({"shape": "Box", "size": [0.36, 0.14, 0.08], "bevel": 0.028})",
         roundedBox(Vector3(0.18f, 0.07f, 0.04f), 0.028f)},
        {"a rock rounded by half a metre", R"({"shape": "Box", "size": [2, 1.5, 1.8], "bevel": 0.5})",
         roundedBox(Vector3(1.0f, 0.75f, 0.9f), 0.5f)},
        {"a coin in 32 faces", R"({"shape": "Cylinder", "radius": 0.45, "height": 0.1, "segments": 32, "bevel": 0.04})",
         roundedCylinder(0.45f, 0.1f, 0.04f)},
        {"a turntable in 64 faces",
         R"({"shape": "Cylinder", "radius": 3, "height": 0.4, "segments": 64, "bevel": 0.12})",
         roundedCylinder(3.0f, 0.4f, 0.12f)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::TestFolder folder;
        folder.Write("m.json", c.text);
        AssetDatabase assets(folder.path());
        auto mesh = assets.Load<Mesh>("m.json");
        ASSERT_NE(mesh, nullptr);
        ASSERT_NE(mesh->shadowCaster, nullptr);
        // The reference points into the loaded mesh, so mesh must stay alive while it is used.
        const Mesh& caster = *mesh->shadowCaster;
        EXPECT_TRUE(caster.IsValid());
        // Multiplying both sides avoids integer division: a mesh of 300 indices allows a caster of
        // at most 200.
        EXPECT_LE(caster.triangles.size() * 3, mesh->triangles.size() * 2) << "a third of the triangles saved";
        float deepest = 0.0f;
        for (size_t t = 0; t + 2 < caster.triangles.size(); t += 3) {
            // Measures at the centroid since a flat face cutting across a curve sinks below it
            // between its corners. A chord spanning 1/32 of the turntable's rim, for instance,
            // lies up to 3 (1 - cos(pi / 32)), about 0.014, inside, within the 0.02 allowed.
            const Vector3 middle = (caster.vertices[caster.triangles[t]] + caster.vertices[caster.triangles[t + 1]] +
                                    caster.vertices[caster.triangles[t + 2]]) /
                                   3.0f;
            const float distance = c.surface(middle);
            // The small allowance covers float rounding on flat faces, where the true distance is
            // 0.
            EXPECT_LE(distance, 1e-4f) << "triangle " << t / 3 << " stands out of the surface";
            deepest = std::min(deepest, distance);
        }
        EXPECT_GE(deepest, -0.02f);
    }
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(MeshFileTest, ShapesWithNothingToSpareCastAsTheyAre) {
    const std::vector<std::string> texts = {
        R"({"shape": "Box", "size": [1, 1, 1]})",
        R"({"shape": "Box", "size": [1, 1, 1], "bevel": 0.1, "bevelSegments": 1})",
        // A broad rounding in few faces already: each one is needed.
        R"({"shape": "Cylinder", "radius": 1.5, "height": 1, "segments": 16, "bevel": 0.3})",
        R"({"shape": "Plane", "width": 4, "depth": 4})",
        R"({"shape": "RoadStrip", "length": 12, "width": 4, "segments": 8, "arcRadius": 6, "arcAngle": 90})",
    };
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        test::TestFolder folder;
        folder.Write("m.json", text);
        AssetDatabase assets(folder.path());
        auto mesh = assets.Load<Mesh>("m.json");
        ASSERT_NE(mesh, nullptr);
        // A null shadowCaster means the mesh casts with its own triangles, so code that draws
        // shadows has to handle null.
        EXPECT_EQ(mesh->shadowCaster, nullptr);
    }
}

}  // namespace
}  // namespace rw
