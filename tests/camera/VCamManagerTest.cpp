#include <gtest/gtest.h>

#include <string>

#include "camera/VCamManager.h"
#include "flow/LevelManager.h"
#include "platform/camera/Camera.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/vcam/CameraBrain.h"
#include "platform/vcam/VirtualCamera.h"
#include "tests/support/LogCapture.h"

namespace rw::test {
namespace {

// The rig as a scene holds it: the start-light camera (priority 20) and the follow camera (10) as virtual cameras,
// the brain on the real camera, and a vehicle under the vehicle parent. Frames are 1/60 s.
class VCamManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Time::Reset();
        SceneObject* parent = scene.CreateObject("VehicleParent");
        car = scene.CreateObject("Car", parent);
        startLight = AddCamera("StartLightCam", 20);
        follow = AddCamera("TargetFollowCam", 10);
        brain = scene.CreateObject("Main Camera")->AddComponent<CameraBrain>();
        manager = scene.CreateObject("VCamManager")->AddComponent<VCamManager>();
        manager->startLightCam = &startLight->gameObject();
        manager->targetFollowCam = &follow->gameObject();
        manager->vehicleParent = &parent->transform();
    }
    VirtualCamera* AddCamera(const std::string& name, int32_t priority) {
        VirtualCamera* camera = scene.CreateObject(name)->AddComponent<VirtualCamera>();
        camera->priority = priority;
        return camera;
    }
    void RunTo(int64_t frame) {
        while (Time::frameCount < frame) {
            scene.Step(1.0f / 60.0f);
        }
    }
    bool StartLightActive() const { return startLight->gameObject().activeSelf(); }

    LogCapture log;
    Scene scene;
    SceneObject* car = nullptr;
    VirtualCamera* startLight = nullptr;
    VirtualCamera* follow = nullptr;
    CameraBrain* brain = nullptr;
    VCamManager* manager = nullptr;
};

// Each event starts its own switch a second later and none is cancelled: a completion within a second of the
// start is undone by the start's switch first, then redone by its own.
TEST_F(VCamManagerTest, EachEventSwitchesOneSecondLaterAndTheLaterEventWinsLast) {
    RunTo(10);
    LevelManager::OnLevelStart.Raise();
    EXPECT_EQ(manager->vCam, VCamManager::VCam::TargetFollow);
    EXPECT_EQ(follow->follow.Get(), &car->transform());
    EXPECT_EQ(follow->lookAt.Get(), &car->transform());
    RunTo(40);
    LevelManager::OnLevelComplete.Raise();
    EXPECT_EQ(manager->vCam, VCamManager::VCam::StartLight);
    RunTo(69);
    EXPECT_TRUE(StartLightActive());
    EXPECT_EQ(brain->liveCamera(), startLight);
    RunTo(70);
    EXPECT_FALSE(StartLightActive()) << "the start's switch, one second after the start";
    EXPECT_EQ(brain->liveCamera(), follow);
    RunTo(99);
    EXPECT_FALSE(StartLightActive());
    RunTo(100);
    EXPECT_TRUE(StartLightActive()) << "the completion's switch, one second after the completion";
    EXPECT_EQ(brain->liveCamera(), startLight);
}

// A failure leaves the view where it is; a pre-start makes the start-light camera live again after a second.
TEST_F(VCamManagerTest, AFailureLeavesTheCamerasAndAPreStartBringsTheStartLightBack) {
    LevelManager::OnLevelStart.Raise();
    RunTo(61);
    ASSERT_FALSE(StartLightActive());
    LevelManager::OnLevelFail.Raise();
    RunTo(200);
    EXPECT_FALSE(StartLightActive());
    LevelManager::OnLevelPreStart.Raise();
    EXPECT_EQ(startLight->follow.Get(), &car->transform());
    RunTo(259);
    EXPECT_FALSE(StartLightActive());
    RunTo(260);
    EXPECT_TRUE(StartLightActive());
}

// The targets are taken at the event; a vehicle placed afterwards is aimed at only by the next event. A vehicle
// that is being replaced in the same frame gives way to its successor.
TEST_F(VCamManagerTest, ANewVehicleIsAimedAtFromTheNextEventOn) {
    LevelManager::OnLevelPreStart.Raise();
    RunTo(5);
    Destroy(car);
    RunTo(6);
    SceneObject* replacement = scene.CreateObject("Replacement", &manager->vehicleParent->gameObject());
    RunTo(30);
    EXPECT_EQ(startLight->follow.Get(), nullptr) << "the old vehicle is gone; nothing aims at the new one yet";
    EXPECT_EQ(follow->follow.Get(), nullptr);
    SceneObject* second = scene.CreateObject("Second", &manager->vehicleParent->gameObject());
    Destroy(replacement);
    LevelManager::OnLevelStart.Raise();
    EXPECT_EQ(follow->follow.Get(), &second->transform());
    EXPECT_EQ(follow->lookAt.Get(), &second->transform());
    EXPECT_EQ(startLight->follow.Get(), nullptr) << "the start-light camera keeps what it was given";
}

TEST_F(VCamManagerTest, WithoutAVehicleTheCamerasKeepTheirTargetsAndSayWhy) {
    Destroy(car);
    RunTo(1);
    startLight->follow = &brain->transform();
    LevelManager::OnLevelPreStart.Raise();
    EXPECT_EQ(startLight->follow.Get(), &brain->transform());
    EXPECT_TRUE(log.Contains(Log::Level::Warning, "no vehicle under vehicleParent"));
}

}  // namespace
}  // namespace rw::test
