#include <gtest/gtest.h>

#include <cmath>

#include "platform/math/Matrix4x4.h"
#include "platform/render/LightFootprint.h"
#include "platform/render/ShadowMap.h"

namespace rw {
namespace {

constexpr float CameraNear = 0.3f;
constexpr float CameraFar = 300.0f;
constexpr float ShadowDistance = 40.0f;
constexpr float SeenUpTo = 60.0f;
constexpr int32_t MapSize = 1024;

// A follow camera behind and above the car looking down the road (+Z), the sun high on one side.
class LightFootprintTest : public ::testing::Test {
protected:
    LightFootprintTest() {
        const Matrix4x4 inverse = viewProjection.Inverse();
        lightViewProjection = ShadowMap::Fit(inverse, CameraNear, CameraFar, ShadowDistance, light, 60.0f, MapSize);
        Vector3 corners[8];
        ShadowMap::SliceCorners(inverse, CameraNear, CameraFar, SeenUpTo, corners);
        footprint = std::make_unique<LightFootprint>(corners, lightViewProjection, MapSize);
    }

    // A point the camera sees: `x` and `y` across the screen (-1 to 1), `along` metres along the view.
    Vector3 Seen(float x, float y, float along) const {
        const Matrix4x4 inverse = viewProjection.Inverse();
        const Vector3 nearPoint = inverse.MultiplyPoint(Vector3(x, y, -1.0f));
        const Vector3 farPoint = inverse.MultiplyPoint(Vector3(x, y, 1.0f));
        const float t = (along - CameraNear) / (CameraFar - CameraNear);
        return Vector3::LerpUnclamped(nearPoint, farPoint, t);
    }

    const Vector3 eye{0.0f, 12.0f, -20.0f};
    const Matrix4x4 viewProjection = Matrix4x4::Perspective(55.0f, 9.0f / 16.0f, CameraNear, CameraFar) *
                                     Matrix4x4::LookAt(eye, Vector3(0.0f, 0.0f, 10.0f), Vector3::Up());
    const Vector3 light = Vector3(0.4f, -1.0f, 0.3f).Normalized();
    Matrix4x4 lightViewProjection;
    std::unique_ptr<LightFootprint> footprint;
};

// Whatever stands on a light ray through a point on screen can shade it, however far toward the light it is: not
// one of them may be left out.
TEST_F(LightFootprintTest, KeepsEveryCasterOnTheLightsWayToAPointOnScreen) {
    int32_t checked = 0;
    for (const float x : {-1.0f, -0.5f, 0.0f, 0.7f, 1.0f}) {
        for (const float y : {-1.0f, -0.2f, 0.4f, 1.0f}) {
            for (const float along : {CameraNear, 5.0f, 25.0f, SeenUpTo}) {
                for (const float towardLight : {0.0f, 3.0f, 20.0f, 55.0f}) {
                    SCOPED_TRACE(::testing::Message() << x << ", " << y << " at " << along << " m, " << towardLight
                                                      << " m toward the light");
                    EXPECT_TRUE(footprint->Touches(Seen(x, y, along) - light * towardLight, 0.0f));
                    ++checked;
                }
            }
        }
    }
    EXPECT_EQ(checked, 320);
}

TEST_F(LightFootprintTest, LeavesOutWhatCastsOnlyBesideTheView) {
    struct Case {
        const char* what;
        Vector3 centre;
        float radius;
        bool touches;
    };
    const Case cases[] = {
        {"a post on the road ahead", Vector3(0.0f, 1.0f, 20.0f), 1.0f, true},
        {"a tree far to the side", Vector3(45.0f, 3.0f, 20.0f), 3.0f, false},
        {"a tree on the other side", Vector3(-45.0f, 3.0f, 15.0f), 3.0f, false},
        {"a lamp behind the camera", Vector3(0.0f, 2.0f, -60.0f), 2.0f, false},
        {"a hill to the side reaching into the view", Vector3(45.0f, 0.0f, 20.0f), 40.0f, true},
        // Past where anything is seen any more, its shadow lands on nothing shown.
        {"a rock deep in the fog", Vector3(0.0f, 1.0f, 150.0f), 1.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(footprint->Touches(c.centre, c.radius), c.touches);
    }
}

// The shader filters a few texels round each receiver, so a caster that misses the outline by less than that
// still darkens the edge of a shadow on screen.
TEST_F(LightFootprintTest, ReachesAFewTexelsPastTheOutline) {
    // World units per texel across the map, which spans 2 in clip space.
    const Vector3 row(lightViewProjection(0, 0), lightViewProjection(0, 1), lightViewProjection(0, 2));
    const float texel = 2.0f / row.Magnitude() / static_cast<float>(MapSize);
    Vector3 corners[8];
    ShadowMap::SliceCorners(viewProjection.Inverse(), CameraNear, CameraFar, SeenUpTo, corners);
    // So fine a map that its filter reaches nowhere: the bare outline.
    const LightFootprint bare(corners, lightViewProjection, 1 << 30);
    // Out from the screen's right edge on the road, across the light.
    const Vector3 edge = Seen(1.0f, -1.0f, 20.0f);
    const Vector3 outward = Vector3::Cross(Vector3::Forward(), light).Normalized();
    ASSERT_GT(Vector3::Dot(outward, Vector3::Right()), 0.0f);
    const auto leftAt = [&](const LightFootprint& footprint, float radius) {
        float distance = 0.0f;
        while (footprint.Touches(edge + outward * distance, radius) && distance < 100.0f) {
            distance += texel / 8.0f;
        }
        return distance;
    };
    const float outline = leftAt(bare, 0.0f);
    ASSERT_LT(outline, 100.0f) << "the outline has an edge out there";
    // Walking slantwise across the outline's edge takes a little more than its reach: compared with a caster's
    // own size, which counts the same way, the filter reaches three and a half texels.
    const float tenTexels = leftAt(bare, 10.0f * texel) - outline;
    EXPECT_GE(tenTexels, 9.9f * texel);
    EXPECT_LE(tenTexels, 12.0f * texel);
    EXPECT_NEAR((leftAt(*footprint, 0.0f) - outline) / tenTexels, 0.35f, 0.03f);
}

}  // namespace
}  // namespace rw
