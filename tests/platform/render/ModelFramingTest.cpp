/*
 * Checks the two steps of framing a model that turns on the spot: Measure reduces a subject to a
 * turntable (a radius with a bottom and a top height), and Fit places a camera that shows the
 * whole sweep of that shape. The Fit test projects points of the sweep with the resulting matrix
 * and looks at where they land in clip space. The Measure test builds a small scene by hand and
 * compares the turntable with values worked out from the mesh's vertices. The two are tested
 * apart, so the turntable given to Fit does not come from Measure.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <string>

#include "platform/assets/Mesh.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/math/Quaternion.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ModelFraming.h"
#include "tests/support/EngineGlobals.h"

namespace rw {
namespace {

// The view angles are Euler angles in degrees. The margin is a share of the half view: 0.2 moves
// the border from 1 to 0.8 in clip space on every side.
struct FramingCase {
    const char* name;
    Vector3 viewAngles;
    float aspect;
    float margin;
};

class ModelFramingTest : public ::testing::TestWithParam<FramingCase> {};

// Wherever a model on the turntable is turned, every point of its sweep falls inside the view less the margin, and
// the eye stands no further back than it must: some point touches that border.
TEST_P(ModelFramingTest, TheSweptModelFillsTheViewLessTheMargin) {
    const FramingCase& c = GetParam();
    const ModelFraming::Turntable turntable{2.0f, 0.0f, 1.5f};
    // The subject stands away from the origin and is turned, so a fit that ignored its placement
    // would miss the points below.
    const Matrix4x4 placed =
        Matrix4x4::TRS({10.0f, -50.0f, 3.0f}, Quaternion::Euler(0.0f, 30.0f, 0.0f), Vector3::One());
    const ModelFraming framing = ModelFraming::Fit(turntable, placed, c.viewAngles, 30.0f, c.margin, c.aspect);
    float widest = 0.0f;
    // Points on the two rims are enough: the swept cylinder is the convex hull of its rims, so
    // whatever holds them inside the view holds the rest too. One degree a step leaves only tiny
    // gaps between samples.
    for (int i = 0; i < 360; ++i) {
        const float angle = static_cast<float>(i) * std::numbers::pi_v<float> / 180.0f;
        for (const float height : {turntable.bottom, turntable.top}) {
            const Vector3 point =
                placed.MultiplyPoint3x4(Vector3(2.0f * std::cos(angle), height, 2.0f * std::sin(angle)));
            const Vector3 clip = framing.viewProjection.MultiplyPoint(point);
            EXPECT_LE(std::fabs(clip.x), 1.0f - c.margin + 1e-3f);
            EXPECT_LE(std::fabs(clip.y), 1.0f - c.margin + 1e-3f);
            EXPECT_GT(clip.z, -1.0f) << "in front of the near plane";
            EXPECT_LT(clip.z, 1.0f) << "before the far plane";
            // Either axis may be the one that limits the fit, depending on the aspect and the view
            // angles, so the larger of the two is kept. With a margin of 0.2 it has to end between
            // 0.776 and 0.801.
            widest = std::max({widest, std::fabs(clip.x), std::fabs(clip.y)});
        }
    }
    EXPECT_GT(widest, (1.0f - c.margin) * 0.97f) << "the model is framed tight";
    EXPECT_TRUE(Vector3::Approximately(framing.forward, Quaternion::Euler(c.viewAngles) * Vector3::Forward(), 1e-5f));
}

INSTANTIATE_TEST_SUITE_P(Table, ModelFramingTest,
                         ::testing::Values(FramingCase{"level", {0, 0, 0}, 1.0f, 0.0f},
                                           FramingCase{"fromAbove", {20, 0, 0}, 2.0f, 0.08f},
                                           FramingCase{"tall", {35, 45, 0}, 0.5f, 0.2f}),
                         [](const auto& info) { return std::string(info.param.name); });

// The turntable is measured in the subject's own space from the vertices of its active renderers, so it stays the
// same while the subject turns.
TEST(ModelFramingMeasureTest, MeasuresTheActiveRenderersInTheSubjectsSpace) {
    test::ResetEngineGlobals();
    Scene scene;
    SceneObject* subject = scene.CreateObject("Subject");
    subject->transform().SetPosition({5.0f, -100.0f, 0.0f});
    auto mesh = std::make_shared<Mesh>();
    // The farthest vertices from the upright axis are 1 across and 2 along, which gives the radius
    // sqrt(1 + 4). Heights run from 0 to 1, and the body's lift of 0.25 makes them 0.25 to 1.25.
    mesh->vertices = {{-1.0f, 0.0f, -2.0f}, {1.0f, 1.0f, 2.0f}, {0.0f, 0.5f, 0.0f}};
    SceneObject* body = subject->CreateChild("Model")->CreateChild("Body");
    body->transform().SetLocalPosition({0.0f, 0.25f, 0.0f});
    body->AddComponent<MeshRenderer>()->mesh = AssetRef<Mesh>(std::shared_ptr<const Mesh>(mesh));
    SceneObject* hidden = subject->CreateChild("Hidden");
    hidden->transform().SetLocalPosition({0.0f, 40.0f, 0.0f});
    hidden->AddComponent<MeshRenderer>()->mesh = AssetRef<Mesh>(std::shared_ptr<const Mesh>(mesh));
    // Were this renderer counted, its offset of 40 would push the top to 41.
    hidden->SetActive(false);

    ModelFraming::Turntable turntable;
    ASSERT_TRUE(ModelFraming::Measure(*subject, turntable));
    EXPECT_NEAR(turntable.radius, std::sqrt(5.0f), 1e-4f);
    EXPECT_NEAR(turntable.bottom, 0.25f, 1e-4f);
    EXPECT_NEAR(turntable.top, 1.25f, 1e-4f);
    subject->transform().SetEulerAngles({0.0f, 77.0f, 0.0f});
    ModelFraming::Turntable turned;
    ASSERT_TRUE(ModelFraming::Measure(*subject, turned));
    EXPECT_NEAR(turned.radius, turntable.radius, 1e-4f);
    EXPECT_NEAR(turned.top, turntable.top, 1e-4f);

    // Both renderers are now inactive, so Measure has no vertices to go by and reports that by
    // returning false.
    body->SetActive(false);
    EXPECT_FALSE(ModelFraming::Measure(*subject, turned)) << "nothing active to show";
    test::ResetEngineGlobals();
}

}  // namespace
}  // namespace rw
