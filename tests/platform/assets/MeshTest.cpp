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

struct ShapeCase {
    std::string name;
    std::function<Mesh()> make;
    // Closed shapes around the origin: every face must look away from it.
    bool closed;
    // Flat shapes: every normal must be up.
    bool flat;
};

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
        const Vector3 face = Vector3::Cross(mesh.vertices[b] - mesh.vertices[a], mesh.vertices[c] - mesh.vertices[a]);
        ASSERT_GT(face.Magnitude(), 1e-6f) << "triangle " << t / 3 << " has no area";
        for (uint32_t corner : {a, b, c}) {
            EXPECT_GT(Vector3::Dot(face, mesh.normals[corner]), 0.0f) << "triangle " << t / 3 << " is wound backwards";
        }
        if (GetParam().closed) {
            const Vector3 centre = (mesh.vertices[a] + mesh.vertices[b] + mesh.vertices[c]) / 3.0f;
            EXPECT_GT(Vector3::Dot(face, centre), 0.0f) << "triangle " << t / 3 << " faces inwards";
        }
    }
}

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

TEST(MeshGeneratorTest, AStraightRoadRunsAlongForwardAndTilesOncePerWidth) {
    const Mesh road = MeshGenerator::RoadStrip(12.0f, 4.0f, 6);
    EXPECT_EQ(road.vertices.front(), Vector3(-2.0f, 0.0f, 0.0f));
    EXPECT_EQ(road.vertices[1], Vector3(2.0f, 0.0f, 0.0f));
    EXPECT_TRUE(Vector3::Approximately(road.vertices.back(), Vector3(2.0f, 0.0f, 12.0f)));
    EXPECT_FLOAT_EQ(road.uv.back().y, 3.0f);
}

// A curve must end where the next piece begins: for a turn of `angle` on a circle of `radius`.
TEST(MeshGeneratorTest, ACurvedRoadEndsOnItsCircleHeadingTheTurnedWay) {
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
        const MeshGenerator::RoadFrame end = MeshGenerator::RoadStripFrame(0.0f, radius, c.angle, 1.0f);
        EXPECT_TRUE(Vector3::Approximately(end.position, c.end, 1e-4f));
        EXPECT_TRUE(Vector3::Approximately(end.forward, c.heading, 1e-5f));

        const Mesh road = MeshGenerator::RoadStrip(0.0f, 4.0f, 8, radius, c.angle);
        const Vector3 centre(c.angle > 0.0f ? radius : -radius, 0.0f, 0.0f);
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

class MeshFileTest : public ::testing::Test {
protected:
    LogCapture log;
};

TEST_F(MeshFileTest, AShapeFileMakesTheGeneratedMesh) {
    AssetDatabase assets(test::TestData("assets"));
    auto curve = assets.Load<Mesh>("meshes/Curve.json");
    ASSERT_NE(curve, nullptr);
    EXPECT_EQ(curve->vertices, MeshGenerator::RoadStrip(1.0f, 4.0f, 8, 10.0f, 90.0f).vertices);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(MeshFileTest, ListedVerticesWithoutNormalsGetThemFromTheFaces) {
    AssetDatabase assets(test::TestData("assets"));
    auto triangle = assets.Load<Mesh>("meshes/Triangle.json");
    ASSERT_NE(triangle, nullptr);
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
        test::TestFolder folder;
        folder.Write("m.json", c.text);
        AssetDatabase assets(folder.path());
        log.Clear();
        auto mesh = assets.Load<Mesh>("m.json");
        ASSERT_NE(mesh, nullptr);
        EXPECT_EQ(mesh->vertices.empty(), c.empty);
        EXPECT_TRUE(mesh->IsValid());
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Lines()[0].text, c.error);
    }
}

}  // namespace
}  // namespace rw
