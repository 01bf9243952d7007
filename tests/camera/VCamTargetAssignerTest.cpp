/*
 * One scene step must make an assigner find the camera on its own object and point both follow and
 * lookAt at its target, while an assigner without a target changes nothing.
 */
#include <gtest/gtest.h>

#include "camera/VCamTargetAssigner.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/vcam/VirtualCamera.h"

namespace rw::test {
namespace {

TEST(VCamTargetAssignerTest, AimsItsOwnCameraAtTheTargetBeforeTheFirstFrame) {
    Time::Reset();
    Scene scene;
    SceneObject* gantry = scene.CreateObject("Gantry");
    SceneObject* elsewhere = scene.CreateObject("Elsewhere");
    SceneObject* object = scene.CreateObject("Cam");
    VirtualCamera* camera = object->AddComponent<VirtualCamera>();
    VCamTargetAssigner* assigner = object->AddComponent<VCamTargetAssigner>();
    // Set only after the component is added, so the aiming checked below has to happen during the
    // step.
    assigner->target = &gantry->transform();

    SceneObject* untouched = scene.CreateObject("Untouched");
    VirtualCamera* other = untouched->AddComponent<VirtualCamera>();
    // Filled in beforehand so that a follow left alone can be told from one overwritten with null.
    other->follow = &elsewhere->transform();
    untouched->AddComponent<VCamTargetAssigner>();

    scene.Step(1.0f / 60.0f);
    EXPECT_EQ(assigner->virtualCamera.Get(), camera);
    EXPECT_EQ(camera->follow.Get(), &gantry->transform());
    EXPECT_EQ(camera->lookAt.Get(), &gantry->transform());
    EXPECT_EQ(other->follow.Get(), &elsewhere->transform()) << "without a target the camera is left as it is";
    EXPECT_EQ(other->lookAt.Get(), nullptr);
}

}  // namespace
}  // namespace rw::test
