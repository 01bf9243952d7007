#include <gtest/gtest.h>

#include "camera/CameraFollow.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "tests/platform/math/MathPrinters.h"

namespace rw::test {
namespace {

// The offset is what the scene set up: the camera's place relative to the target when it was created. It eases
// after the target without overshooting, on game time, and never turns.
TEST(CameraFollowTest, KeepsItsOffsetFromCreationAndEasesAfterTheTarget) {
    Time::Reset();
    Scene scene;
    SceneObject* target = scene.CreateObject("Car");
    target->transform().SetPosition(Vector3(1.0f, 0.0f, 2.0f));
    auto camera = SceneObject::CreateDetached("Camera");
    camera->transform().SetPositionAndRotation(Vector3(1.0f, 10.0f, -8.0f), Quaternion::Euler(30.0f, 0.0f, 0.0f));
    CameraFollow* follow = camera->AddComponent<CameraFollow>();
    follow->target = &target->transform();
    follow->smoothTime = 0.3f;
    SceneObject* placed = scene.Adopt(std::move(camera));
    EXPECT_EQ(follow->offset, Vector3(0.0f, 10.0f, -10.0f));

    target->transform().SetPosition(Vector3(11.0f, 0.0f, 2.0f));
    float lastX = placed->transform().position().x;
    for (int frame = 0; frame < 120; ++frame) {
        scene.Step(1.0f / 60.0f);
        const float x = placed->transform().position().x;
        EXPECT_GE(x, lastX);
        EXPECT_LE(x, 11.0f + 1e-4f) << "no overshoot";
        lastX = x;
    }
    EXPECT_TRUE(Vector3::Approximately(placed->transform().position(), Vector3(11.0f, 10.0f, -8.0f), 1e-2f));
    EXPECT_TRUE(Quaternion::Approximately(placed->transform().rotation(), Quaternion::Euler(30.0f, 0.0f, 0.0f)));

    Time::timeScale = 0.0f;
    target->transform().SetPosition(Vector3(50.0f, 0.0f, 2.0f));
    const Vector3 paused = placed->transform().position();
    scene.Step(1.0f / 60.0f);
    EXPECT_EQ(placed->transform().position(), paused) << "a pause holds it";
    Time::timeScale = 1.0f;
}

}  // namespace
}  // namespace rw::test
