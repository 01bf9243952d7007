#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/math/Matrix4x4.h"
#include "platform/math/Quaternion.h"
#include "platform/render/ShadowMap.h"
#include "tests/platform/math/MathPrinters.h"

namespace rw {
namespace {

constexpr float FieldOfView = 50.0f;
constexpr float Aspect = 9.0f / 16.0f;
constexpr float CameraNear = 0.3f;
constexpr float CameraFar = 300.0f;
constexpr float ShadowDistance = 40.0f;
constexpr float CasterMargin = 30.0f;
constexpr int32_t MapSize = 1024;

// A follow camera behind and above the car, the sun low from one side, as a level is lit.
class ShadowMapFitTest : public ::testing::Test {
protected:
    struct Camera {
        Vector3 eye;
        Vector3 target;

        Vector3 Forward() const { return (target - eye).Normalized(); }
        Matrix4x4 ViewProjection() const {
            return Matrix4x4::Perspective(FieldOfView, Aspect, CameraNear, CameraFar) *
                   Matrix4x4::LookAt(eye, target, Vector3::Up());
        }
        // The four corners of the view at `distance` along it, worked out from the field of view.
        std::vector<Vector3> CornersAt(float distance) const {
            const Vector3 forward = Forward();
            const Vector3 side = Vector3::Cross(forward, Vector3::Up()).Normalized();
            const Vector3 up = Vector3::Cross(side, forward);
            const float halfHeight = distance * std::tan(FieldOfView * 0.5f * 3.14159265f / 180.0f);
            const float halfWidth = halfHeight * Aspect;
            std::vector<Vector3> corners;
            for (const float x : {-1.0f, 1.0f}) {
                for (const float y : {-1.0f, 1.0f}) {
                    corners.push_back(eye + forward * distance + side * (x * halfWidth) + up * (y * halfHeight));
                }
            }
            return corners;
        }
    };

    Matrix4x4 Fit(const Camera& camera) const {
        return ShadowMap::Fit(camera.ViewProjection().Inverse(), CameraNear, CameraFar, ShadowDistance, light,
                              CasterMargin, MapSize);
    }
    // World units per shadow-map texel: the map spans 2 / |x row| units across its width.
    static float TexelOf(const Matrix4x4& lightViewProjection) {
        const Vector3 row(lightViewProjection(0, 0), lightViewProjection(0, 1), lightViewProjection(0, 2));
        return 2.0f / row.Magnitude() / static_cast<float>(MapSize);
    }

    const Vector3 light = Vector3(0.4f, -1.0f, 0.3f).Normalized();
    Camera camera{Vector3(3.0f, 12.0f, -20.0f), Vector3(3.0f, 0.0f, 10.0f)};
};

bool InsideClipBox(const Vector3& p, float tolerance = 1e-4f) {
    return std::fabs(p.x) <= 1.0f + tolerance && std::fabs(p.y) <= 1.0f + tolerance &&
           std::fabs(p.z) <= 1.0f + tolerance;
}

TEST_F(ShadowMapFitTest, TheSliceOfTheViewUpToTheShadowDistanceLiesInsideTheMap) {
    const Matrix4x4 fitted = Fit(camera);
    for (const float distance : {CameraNear, ShadowDistance * 0.5f, ShadowDistance}) {
        for (const Vector3& corner : camera.CornersAt(distance)) {
            SCOPED_TRACE(distance);
            const Vector3 inMap = fitted.MultiplyPoint(corner);
            EXPECT_TRUE(InsideClipBox(inMap)) << ::testing::PrintToString(inMap);
            // Whatever stands up to the margin toward the light still casts into the slice.
            const Vector3 caster = fitted.MultiplyPoint(corner - light * (CasterMargin * 0.99f));
            EXPECT_GE(caster.z, -1.0f - 1e-4f) << "a caster toward the light";
        }
    }
    // The map covers the slice, not the whole view: the far end of the view is left out.
    for (const Vector3& corner : camera.CornersAt(CameraFar)) {
        EXPECT_FALSE(InsideClipBox(fitted.MultiplyPoint(corner)));
    }
}

// Moving in steps of a fraction of a texel, the map either stays where it was or jumps by whole texels, so a
// fixed point of the world always falls on the same spot of a texel and shadow edges hold still.
TEST_F(ShadowMapFitTest, FollowingTheCarMovesTheMapInWholeTexels) {
    const Matrix4x4 first = Fit(camera);
    const float texel = TexelOf(first);
    const Vector3 post(5.0f, 1.0f, 15.0f);
    const Vector3 postAtFirst = first.MultiplyPoint(post);
    const Vector3 road = Vector3(0.6f, 0.0f, 1.0f).Normalized();
    int32_t held = 0;
    Vector3 previous = postAtFirst;
    for (int32_t step = 1; step <= 60; ++step) {
        SCOPED_TRACE(step);
        Camera moved = camera;
        moved.eye += road * (0.3f * texel * static_cast<float>(step));
        moved.target += road * (0.3f * texel * static_cast<float>(step));
        const Matrix4x4 fitted = Fit(moved);
        EXPECT_FLOAT_EQ(TexelOf(fitted), texel) << "the map keeps its size";
        const Vector3 postNow = fitted.MultiplyPoint(post);
        // In texels of the map, which spans 2 in clip space.
        const float shiftX = (postNow.x - postAtFirst.x) * static_cast<float>(MapSize) * 0.5f;
        const float shiftY = (postNow.y - postAtFirst.y) * static_cast<float>(MapSize) * 0.5f;
        EXPECT_NEAR(shiftX, std::round(shiftX), 0.01f);
        EXPECT_NEAR(shiftY, std::round(shiftY), 0.01f);
        const float stepX = (postNow.x - previous.x) * static_cast<float>(MapSize) * 0.5f;
        const float stepY = (postNow.y - previous.y) * static_cast<float>(MapSize) * 0.5f;
        EXPECT_LE(std::fabs(stepX), 1.01f);
        EXPECT_LE(std::fabs(stepY), 1.01f);
        held += std::fabs(stepX) < 0.01f && std::fabs(stepY) < 0.01f ? 1 : 0;
        previous = postNow;
    }
    // Less than a texel of travel mostly keeps the map exactly where it was.
    EXPECT_GE(held, 20);
}

TEST_F(ShadowMapFitTest, TurningTheCameraKeepsTheMapsSize) {
    const float texel = TexelOf(Fit(camera));
    for (const float yaw : {15.0f, 90.0f, 200.0f, 333.0f}) {
        SCOPED_TRACE(yaw);
        Camera turned = camera;
        turned.target = camera.eye + Quaternion::AngleAxis(yaw, Vector3::Up()) * (camera.target - camera.eye);
        EXPECT_FLOAT_EQ(TexelOf(Fit(turned)), texel);
    }
}

// The map follows the window: about a texel a pixel, never below 512 nor above the 2048 a large window needs.
TEST(ShadowMapSizeTest, IsThePowerOfTwoThatCoversTheLongerSide) {
    struct Case {
        int32_t longestSide;
        int32_t size;
    };
    for (const Case& c : {Case{0, 512}, Case{300, 512}, Case{512, 512}, Case{513, 1024}, Case{960, 1024},
                          Case{1920, 2048}, Case{5000, 2048}}) {
        EXPECT_EQ(ShadowMap::SizeFor(c.longestSide), c.size) << c.longestSide;
    }
}

}  // namespace
}  // namespace rw
