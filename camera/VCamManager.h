#pragma once

#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"

namespace rw {

class VirtualCamera;

// Takes the view between the start-light camera (while the level waits for the player, and again after the
// finish) and the target-follow camera (while the car drives), one second after each level event. The start-light
// camera has the higher priority, so it is live exactly while its object is active; the brain on the real camera
// blends between them.
class VCamManager : public Component {
public:
    enum class VCam : int32_t { StartLight = 0, TargetFollow = 1 };

    // The camera last asked for.
    VCam vCam = VCam::StartLight;
    Ref<SceneObject> startLightCam;
    Ref<SceneObject> targetFollowCam;
    // Where the player's vehicle is spawned; its first child is the vehicle.
    Ref<Transform> vehicleParent;
    // Game seconds between an event and the switch.
    const float delay = 1.0f;

    // Aims the start-light camera at the vehicle and makes it live after `delay`.
    void SetStartLightCam();
    // Aims the target-follow camera at the vehicle and takes the start-light camera off after `delay`.
    void SetTrackFollowCam();
    // Starts the switch for the current `vCam` without touching any target.
    void SetVCam();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // Fixed when it starts: true makes the start-light camera live, false takes it off.
    Routine SwitchCamera(bool isStartLight);
    void AimAtVehicle(const Ref<SceneObject>& camera);
    Transform* Vehicle() const;
};

}  // namespace rw
