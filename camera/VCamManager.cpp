/*
 * Turns level events into camera changes in two steps: the camera about to be shown is aimed at
 * the vehicle at once, and the switch follows `delay` game seconds later in a routine. The switch
 * touches just the start-light camera's object; the target-follow camera gets the view when that
 * one is off. `vCam` records the latest request and is what SetVCam goes by.
 */
#include "camera/VCamManager.h"

#include "flow/LevelManager.h"
#include "platform/core/EnumNames.h"
#include "platform/core/Log.h"
#include "platform/reflect/Reflect.h"
#include "platform/vcam/VirtualCamera.h"

namespace rw {

namespace {
const EnumRegistration<VCamManager::VCam> g_vCamNames{
    {VCamManager::VCam::StartLight, "StartLight"},
    {VCamManager::VCam::TargetFollow, "TargetFollow"},
};
}  // namespace

RW_REFLECT(VCamManager) {
    Field("vCam", &VCamManager::vCam);
    Field("startLightCam", &VCamManager::startLightCam).Heading("Cameras");
    Field("targetFollowCam", &VCamManager::targetFollowCam);
    Field("vehicleParent", &VCamManager::vehicleParent).Heading("Vehicle");
}

void VCamManager::OnEnable() {
    LevelManager::OnLevelPreStart.Subscribe<&VCamManager::SetStartLightCam>(this);
    LevelManager::OnLevelStart.Subscribe<&VCamManager::SetTrackFollowCam>(this);
    LevelManager::OnLevelComplete.Subscribe<&VCamManager::SetStartLightCam>(this);
}

// Mirrors OnEnable pair by pair, since a subscription left behind would keep calling a disabled
// component.
void VCamManager::OnDisable() {
    LevelManager::OnLevelPreStart.Unsubscribe<&VCamManager::SetStartLightCam>(this);
    LevelManager::OnLevelStart.Unsubscribe<&VCamManager::SetTrackFollowCam>(this);
    LevelManager::OnLevelComplete.Unsubscribe<&VCamManager::SetStartLightCam>(this);
}

void VCamManager::SetStartLightCam() {
    vCam = VCam::StartLight;
    AimAtVehicle(startLightCam);
    StartRoutine(SwitchCamera(true));
}

void VCamManager::SetTrackFollowCam() {
    vCam = VCam::TargetFollow;
    AimAtVehicle(targetFollowCam);
    StartRoutine(SwitchCamera(false));
}

// Reads `vCam` now and not when the wait ends, so a value written during the wait needs another
// call.
void VCamManager::SetVCam() {
    StartRoutine(SwitchCamera(vCam == VCam::StartLight));
}

Transform* VCamManager::Vehicle() const {
    if (!vehicleParent) {
        return nullptr;
    }
    // A vehicle replaced in this frame still stands first until the end of the frame; its successor is the one.
    const SceneObject& parent = vehicleParent->gameObject();
    for (size_t i = 0; i < parent.ChildCount(); ++i) {
        SceneObject* child = parent.Child(i);
        if (child != nullptr && !child->destroyPending()) {
            return &child->transform();
        }
    }
    return nullptr;
}

// A missing vehicle is logged, while a missing camera is passed over quietly. Either way the old
// targets stay, and the callers still start the switch.
void VCamManager::AimAtVehicle(const Ref<SceneObject>& camera) {
    Transform* vehicle = Vehicle();
    if (vehicle == nullptr) {
        Log::Warning("VCamManager: no vehicle under vehicleParent; the cameras keep their targets.");
        return;
    }
    VirtualCamera* virtualCamera = camera ? camera->GetComponent<VirtualCamera>() : nullptr;
    if (virtualCamera == nullptr) {
        return;
    }
    virtualCamera->lookAt = vehicle;
    virtualCamera->follow = vehicle;
}

Routine VCamManager::SwitchCamera(bool isStartLight) {
    co_await WaitForSeconds{delay};
    // Tested after the wait, so it is the camera's state at the moment of the switch that counts.
    if (startLightCam) {
        startLightCam->SetActive(isStartLight);
    }
}

}  // namespace rw
