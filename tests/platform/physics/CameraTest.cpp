/*
 * Checks that a camera's matrices, screen points and rays describe the same picture, and which
 * camera counts as the main one. Cameras are built in the fixture's scene, and expected values
 * come from plain geometry or from sending one point through two separate paths and comparing. The
 * parameterised tests run one body for both projections, or for a table of tagged, disabled and
 * inactive cameras. The last tests feed in unusable input and look at the logged errors and the
 * fallback.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "platform/camera/Camera.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "tests/platform/math/MathPrinters.h"
#include "tests/support/EngineGlobals.h"
#include "tests/support/LogCapture.h"

namespace rw::test {
namespace {

const Vector2 Portrait(1080.0f, 1920.0f);

class CameraTest : public ::testing::Test {
protected:
    // Camera::main() is static, so a test must not start from what an earlier one left in the
    // engine's globals.
    void SetUp() override { ResetEngineGlobals(); }

    // A camera somewhere awkward: moved, turned on every axis, and scaled (which must not matter).
    Camera& Turned(bool orthographic) {
        SceneObject* eye = scene.CreateObject("Eye");
        eye->transform().SetPosition(Vector3(3, 4, -7));
        eye->transform().SetEulerAngles(Vector3(25, -40, 10));
        eye->transform().SetLocalScale(Vector3(2, 3, 0.5f));
        auto* camera = eye->AddComponent<Camera>();
        camera->orthographic = orthographic;
        camera->fieldOfView = 50.0f;
        return *camera;
    }

    Scene scene;
};

TEST_F(CameraTest, ViewSpaceHasTheCameraAtTheOriginLookingDownPlusZ) {
    Camera& camera = Turned(false);
    const Transform& eye = camera.transform();
    // The eye's scale of (2, 3, 0.5) must stay out of this matrix. A full inverse of the transform
    // would put the point 5 ahead at z = 5 / 0.5 = 10, the one to the right at x = 1 / 2 and the
    // one above at y = 1 / 3.
    const Matrix4x4 view = camera.ViewMatrix();
    EXPECT_TRUE(Vector3::Approximately(view.MultiplyPoint3x4(eye.position()), Vector3::Zero(), 1e-4f));
    EXPECT_TRUE(
        Vector3::Approximately(view.MultiplyPoint3x4(eye.position() + eye.forward() * 5.0f), Vector3(0, 0, 5), 1e-4f));
    EXPECT_TRUE(Vector3::Approximately(view.MultiplyPoint3x4(eye.position() + eye.right()), Vector3(1, 0, 0), 1e-4f));
    EXPECT_TRUE(Vector3::Approximately(view.MultiplyPoint3x4(eye.position() + eye.up()), Vector3(0, 1, 0), 1e-4f));
}

class CameraProjectionTest : public CameraTest, public ::testing::WithParamInterface<bool> {};

TEST_P(CameraProjectionTest, RendererMatrixAndScreenPointsAgree) {
    // Whatever the renderer draws at a pixel is what a tap on that pixel picks: both paths must agree.
    Camera& camera = Turned(GetParam());
    const Matrix4x4 toClip = camera.ViewProjectionMatrix(Camera::Aspect(Portrait));
    const Transform& eye = camera.transform();
    // Built from the eye's own axes, so the depths are known to be 10, 4 and 30 however the camera
    // is turned; the sideways and upward parts add nothing to them.
    const std::vector<Vector3> inView{eye.forward() * 10.0f, eye.forward() * 4.0f + eye.right() * 1.5f,
                                      eye.forward() * 30.0f - eye.up() * 6.0f + eye.right() * 2.0f};
    for (const Vector3& offset : inView) {
        const Vector3 world = eye.position() + offset;
        const Vector3 ndc = toClip.MultiplyPoint(world);
        const Vector3 screen = camera.WorldToScreenPoint(world, Portrait);
        // Normalised -1 to 1 maps to 0 to 1080 across and 0 to 1920 up, so (0, 0) lands on pixel
        // (540, 960) and neither axis is flipped.
        EXPECT_NEAR(screen.x, (ndc.x + 1.0f) * 0.5f * Portrait.x, 0.05f);
        EXPECT_NEAR(screen.y, (ndc.y + 1.0f) * 0.5f * Portrait.y, 0.05f);
        EXPECT_NEAR(screen.z, Vector3::Dot(offset, eye.forward()), 1e-3f) << "z is the depth along forward";
    }
    const Vector3 nearPoint = toClip.MultiplyPoint(eye.position() + eye.forward() * camera.nearClipPlane);
    const Vector3 farPoint = toClip.MultiplyPoint(eye.position() + eye.forward() * camera.farClipPlane);
    // Clip depth runs from -1 at the near plane to 1 at the far plane, not from 0 to 1, in both
    // projections.
    EXPECT_NEAR(nearPoint.z, -1.0f, 1e-3f);
    EXPECT_NEAR(farPoint.z, 1.0f, 1e-3f);
}

TEST_P(CameraProjectionTest, RayThroughAPixelLeadsBackToThatPixel) {
    Camera& camera = Turned(GetParam());
    const std::vector<Vector2> pixels{{0, 0}, {1080, 1920}, {540, 960}, {100, 1700}, {1000, 30}};
    for (const Vector2& pixel : pixels) {
        const Ray ray = camera.ScreenPointToRay(pixel, Portrait);
        EXPECT_NEAR(camera.WorldToScreenPoint(ray.origin, Portrait).z, camera.nearClipPlane, 1e-4f)
            << "the ray starts on the near plane";
        // A point well past the near plane must project to the same pixel; a wrong direction shows
        // up here even when the ray's origin is right.
        const Vector3 back = camera.WorldToScreenPoint(ray.GetPoint(12.0f), Portrait);
        EXPECT_NEAR(back.x, pixel.x, 0.05f);
        EXPECT_NEAR(back.y, pixel.y, 0.05f);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, CameraProjectionTest, ::testing::Values(false, true),
                         [](const auto& info) { return std::string(info.param ? "orthographic" : "perspective"); });

TEST_F(CameraTest, PerspectiveEdgesOfTheScreenLieAtHalfTheFieldOfView) {
    SceneObject* eye = scene.CreateObject("Eye");
    auto* camera = eye->AddComponent<Camera>();
    // Half the view's height at depth 1: tan 30 = 0.577. Half the width is that times 1080 / 1920,
    // about 0.325, so the right edge lies about 18 degrees off the axis, not 30.
    const float halfHeight = std::tan(30.0f * Mathf::Deg2Rad);
    const Vector3 top = camera->ScreenPointToRay(Vector2(540, 1920), Portrait).direction;
    const Vector3 right = camera->ScreenPointToRay(Vector2(1080, 960), Portrait).direction;
    EXPECT_NEAR(Vector3::Angle(Vector3::Forward(), top), 30.0f, 1e-3f) << "default vertical field of view 60";
    EXPECT_GT(top.y, 0.0f) << "screen y grows upwards";
    EXPECT_NEAR(std::atan2(right.x, right.z) * Mathf::Rad2Deg,
                std::atan(halfHeight * 1080.0f / 1920.0f) * Mathf::Rad2Deg, 1e-3f);
    EXPECT_GT(right.x, 0.0f) << "screen x grows to the right";
}

TEST_F(CameraTest, OrthographicRaysRunParallelFromAViewOfTwiceItsSize) {
    SceneObject* eye = scene.CreateObject("Eye");
    auto* camera = eye->AddComponent<Camera>();
    camera->orthographic = true;
    camera->orthographicSize = 8.0f;
    const Ray bottomLeft = camera->ScreenPointToRay(Vector2(0, 0), Portrait);
    const Ray topRight = camera->ScreenPointToRay(Portrait, Portrait);
    EXPECT_TRUE(Vector3::Approximately(bottomLeft.direction, Vector3::Forward(), 1e-6f));
    EXPECT_TRUE(Vector3::Approximately(topRight.direction, Vector3::Forward(), 1e-6f));
    // orthographicSize is half the height: 8 gives a view 16 high and 16 * 1080 / 1920 = 9 wide. z
    // is 0 because both rays start at the same depth.
    EXPECT_TRUE(
        Vector3::Approximately(topRight.origin - bottomLeft.origin, Vector3(16.0f * 1080 / 1920, 16, 0), 1e-4f));
}

struct MainCameraCase {
    const char* name;
    // One camera per entry, made in order: tag, whether the camera is enabled, whether its object is active.
    struct Entry {
        const char* tag;
        bool enabled;
        bool active;
    };
    std::vector<Entry> cameras;
    int expected;  // index into cameras, -1 for none
};

void PrintTo(const MainCameraCase& c, std::ostream* os) {
    *os << c.name;
}

class MainCameraTest : public CameraTest, public ::testing::WithParamInterface<MainCameraCase> {};

TEST_P(MainCameraTest, IsTheFirstEnabledMainCameraElseTheFirstEnabledCamera) {
    // Kept in creation order, so an index into the case's cameras is an index into this list too.
    std::vector<Camera*> made;
    for (const auto& entry : GetParam().cameras) {
        SceneObject* object = scene.CreateObject("Camera");
        object->tag = entry.tag;
        auto* camera = object->AddComponent<Camera>();
        camera->SetEnabled(entry.enabled);
        object->SetActive(entry.active);
        made.push_back(camera);
    }
    EXPECT_EQ(Camera::main(), GetParam().expected < 0 ? nullptr : made[static_cast<size_t>(GetParam().expected)]);
}

// A camera can drop out because its component is disabled or because its object is inactive, and
// the MainCamera tag outweighs neither. allDisabled has one of each kind, so no camera is left and
// main() must be null.
INSTANTIATE_TEST_SUITE_P(
    Table, MainCameraTest,
    ::testing::Values(
        MainCameraCase{"none", {}, -1},
        MainCameraCase{"taggedAfterAnUntagged", {{"Untagged", true, true}, {"MainCamera", true, true}}, 1},
        MainCameraCase{"firstOfTwoTagged", {{"MainCamera", true, true}, {"MainCamera", true, true}}, 0},
        MainCameraCase{"taggedButDisabled", {{"MainCamera", false, true}, {"Untagged", true, true}}, 1},
        MainCameraCase{"taggedButInactive", {{"MainCamera", true, false}, {"Untagged", true, true}}, 1},
        MainCameraCase{"noneTaggedFirstEnabled", {{"Untagged", false, true}, {"Untagged", true, true}}, 1},
        MainCameraCase{"allDisabled", {{"MainCamera", false, true}, {"Untagged", true, false}}, -1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CameraTest, UnusableLensIsReportedOnceAndTheDefaultsStandIn) {
    SceneObject* eye = scene.CreateObject("Eye");
    auto* camera = eye->AddComponent<Camera>();
    // Taken while the lens still has its defaults and before the capture begins, as the reference
    // for the fallback.
    const Ray expected = camera->ScreenPointToRay(Vector2(100, 200), Portrait);
    LogCapture capture;
    camera->fieldOfView = 0.0f;
    camera->nearClipPlane = -1.0f;
    const Ray first = camera->ScreenPointToRay(Vector2(100, 200), Portrait);
    // The second cast and the matrix for another aspect meet the same bad lens, yet the complete
    // list of errors must stay at one line.
    camera->ScreenPointToRay(Vector2(100, 200), Portrait);
    camera->ProjectionMatrix(0.5f);
    EXPECT_EQ(capture.Texts(Log::Level::Error),
              std::vector<std::string>{
                  "Camera on 'Eye': unusable fieldOfView 0 nearClipPlane -1; using the defaults instead."});
    EXPECT_TRUE(Vector3::Approximately(first.direction, expected.direction, 1e-6f));
    EXPECT_TRUE(Vector3::Approximately(first.origin, expected.origin, 1e-6f));
}

TEST_F(CameraTest, ScreenWithoutASizeIsReportedAndCastsThroughTheMiddle) {
    SceneObject* eye = scene.CreateObject("Eye");
    auto* camera = eye->AddComponent<Camera>();
    LogCapture capture;
    // With a size of 0, pixel 10 cannot be turned into a fraction of the screen, so the ray must
    // take the middle, which is straight ahead for an unturned camera.
    const Ray ray = camera->ScreenPointToRay(Vector2(10, 10), Vector2(0, 0));
    EXPECT_TRUE(Vector3::Approximately(ray.direction, Vector3::Forward(), 1e-6f));
    EXPECT_EQ(capture.Texts(Log::Level::Error).size(), 1u);
    EXPECT_EQ(Camera::Aspect(Vector2(1080, 0)), 1.0f);
}

}  // namespace
}  // namespace rw::test
