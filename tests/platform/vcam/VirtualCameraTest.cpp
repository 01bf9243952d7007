#include <gtest/gtest.h>

#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/vcam/VirtualCamera.h"
#include "tests/platform/math/MathPrinters.h"

namespace rw::test {
namespace {

constexpr float Frame = 1.0f / 60.0f;

// One virtual camera and a target heading +X (a car that has turned right), updated by hand.
class VirtualCameraTest : public ::testing::Test {
protected:
    void SetUp() override {
        Time::Reset();
        target = scene.CreateObject("Car");
        target->transform().SetPositionAndRotation(Vector3(10.0f, 0.0f, 0.0f), Quaternion::Euler(0.0f, 90.0f, 0.0f));
        camera = scene.CreateObject("Cam")->AddComponent<VirtualCamera>();
        camera->followOffset = Vector3(0.0f, 10.0f, -12.0f);
        camera->lookAtOffset = Vector3(0.0f, 0.0f, 6.0f);
        camera->follow = &target->transform();
        camera->lookAt = &target->transform();
    }
    Vector3 Position() const { return camera->transform().position(); }
    void Move(const Vector3& by) { target->transform().SetPosition(target->transform().position() + by); }

    Scene scene;
    SceneObject* target = nullptr;
    VirtualCamera* camera = nullptr;
};

// Behind and above in the target's heading frame, looking ahead of it; in world axes the heading does not count.
TEST_F(VirtualCameraTest, StandsAtItsOffsetInTheChosenFrameAndLooksAhead) {
    camera->UpdateCameraState(Frame);
    EXPECT_TRUE(Vector3::Approximately(Position(), Vector3(-2.0f, 10.0f, 0.0f), 1e-4f))
        << ::testing::PrintToString(Position());
    const Vector3 look = (Vector3(16.0f, 0.0f, 0.0f) - Position()).Normalized();
    EXPECT_TRUE(Vector3::Approximately(camera->transform().forward(), look, 1e-4f));
    EXPECT_EQ(camera->State().fieldOfView, camera->fieldOfView);

    camera->binding = VirtualCamera::Binding::World;
    camera->Snap();
    camera->UpdateCameraState(Frame);
    EXPECT_TRUE(Vector3::Approximately(Position(), Vector3(10.0f, 10.0f, -12.0f), 1e-4f))
        << ::testing::PrintToString(Position());
}

// The spring eases after a moving target without overshooting; no damping follows it exactly.
TEST_F(VirtualCameraTest, EasesAfterTheTargetUnlessItsDampingIsZero) {
    camera->UpdateCameraState(Frame);
    Move(Vector3(2.0f, 0.0f, 0.0f));
    camera->UpdateCameraState(Frame);
    EXPECT_GT(Position().x, -2.0f);
    EXPECT_LT(Position().x, 0.0f);
    for (int frame = 0; frame < 240; ++frame) {
        camera->UpdateCameraState(Frame);
        EXPECT_LE(Position().x, 1e-4f);
    }
    EXPECT_NEAR(Position().x, 0.0f, 1e-3f);

    camera->positionDamping = 0.0f;
    Move(Vector3(2.0f, 0.0f, 0.0f));
    camera->UpdateCameraState(Frame);
    EXPECT_NEAR(Position().x, 2.0f, 1e-4f);
}

// Read ahead, the heading leads a turning target by its turning rate times the look-ahead, and the point looked at
// leads a moving one by its speed times the look-ahead.
TEST_F(VirtualCameraTest, TheLookAheadLeadsATurningAndMovingTarget) {
    camera->lookaheadTime = 0.5f;
    camera->lookaheadSmoothing = 0.05f;
    camera->headingDamping = 0.0f;
    camera->positionDamping = 0.0f;
    camera->aimDamping = 0.0f;
    camera->followOffset = Vector3(0.0f, 0.0f, -10.0f);
    camera->lookAtOffset = Vector3::Zero();
    camera->UpdateCameraState(Frame);
    // 60 degrees a second to the right while moving 10 units a second along +X.
    for (int frame = 1; frame <= 60; ++frame) {
        target->transform().SetPositionAndRotation(Vector3(10.0f + 10.0f * frame * Frame, 0.0f, 0.0f),
                                                   Quaternion::Euler(0.0f, 90.0f + 60.0f * frame * Frame, 0.0f));
        camera->UpdateCameraState(Frame);
    }
    // The target heads 150 degrees; the camera stands behind a heading of 180, so straight up +Z from it.
    const Vector3 car = target->transform().position();
    EXPECT_TRUE(Vector3::Approximately(Position(), car + Vector3(0.0f, 0.0f, 10.0f), 1e-2f))
        << ::testing::PrintToString(Position());
    // It looks at where the target will be half a second on: 5 units further along +X.
    const Vector3 look = (car + Vector3(5.0f, 0.0f, 0.0f) - Position()).Normalized();
    EXPECT_TRUE(Vector3::Approximately(camera->transform().forward(), look, 1e-2f))
        << ::testing::PrintToString(camera->transform().forward());
}

struct CutCase {
    const char* name;
    // What happens to the target between the two updates.
    enum class Change { Step, Jump, NewTarget, Reenabled } change;
    bool cuts;
    bool warped;
};

class VirtualCameraCutTest : public VirtualCameraTest, public ::testing::WithParamInterface<CutCase> {};

// A target put somewhere new, a new target and a camera enabled again are taken up at once; a step is eased.
TEST_P(VirtualCameraCutTest, TakesUpANewPlacementAtOnce) {
    camera->UpdateCameraState(Frame);
    SceneObject* other = scene.CreateObject("Other");
    other->transform().SetPositionAndRotation(Vector3(5.0f, 0.0f, 0.0f), Quaternion::Euler(0.0f, 90.0f, 0.0f));
    switch (GetParam().change) {
        case CutCase::Change::Step:
            Move(Vector3(5.0f, 0.0f, 0.0f));
            break;
        case CutCase::Change::Jump:
            Move(Vector3(100.0f, 0.0f, 0.0f));
            break;
        case CutCase::Change::NewTarget:
            camera->follow = &other->transform();
            break;
        case CutCase::Change::Reenabled:
            camera->SetEnabled(false);
            Move(Vector3(5.0f, 0.0f, 0.0f));
            camera->SetEnabled(true);
            break;
    }
    camera->UpdateCameraState(Frame);
    const Vector3 goal = camera->follow->position() + Vector3(-12.0f, 10.0f, 0.0f);
    EXPECT_EQ(Vector3::Approximately(Position(), goal, 1e-4f), GetParam().cuts) << ::testing::PrintToString(Position());
    EXPECT_EQ(camera->targetWarped(), GetParam().warped);
}

INSTANTIATE_TEST_SUITE_P(Table, VirtualCameraCutTest,
                         ::testing::Values(CutCase{"step", CutCase::Change::Step, false, false},
                                           CutCase{"jump", CutCase::Change::Jump, true, true},
                                           CutCase{"newTarget", CutCase::Change::NewTarget, true, false},
                                           CutCase{"reenabled", CutCase::Change::Reenabled, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(VirtualCameraTest, WithoutTargetsItKeepsThePoseItsObjectHas) {
    camera->follow = nullptr;
    camera->lookAt = nullptr;
    camera->transform().SetPositionAndRotation(Vector3(1.0f, 2.0f, 3.0f), Quaternion::Euler(10.0f, 20.0f, 0.0f));
    camera->UpdateCameraState(Frame);
    EXPECT_EQ(Position(), Vector3(1.0f, 2.0f, 3.0f));
    EXPECT_TRUE(Quaternion::Approximately(camera->transform().rotation(), Quaternion::Euler(10.0f, 20.0f, 0.0f)));
}

}  // namespace
}  // namespace rw::test
