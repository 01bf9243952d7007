#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"

namespace rw {

class VehicleController;

// On the camera object: keeps the view behind and above the player's car and looking ahead of it. The camera
// eases after the car (game time, so a pause holds it still) and jumps to it when a level is prepared or starts,
// so it never sweeps across the map after a level change. Without a car it stays where it is.
class FollowView : public Component {
public:
    // Where the camera sits relative to the car, in world axes.
    Vector3 offset{0.0f, 16.0f, -14.0f};
    // The point looked at, relative to the car, in world axes.
    Vector3 lookOffset{0.0f, 0.0f, 6.0f};
    // Roughly the seconds the camera takes to catch up with the car; 0 or less follows it exactly.
    float smoothTime = 0.25f;

    // Puts the view on the car at once, at the next after-update.
    void Snap() { _snapPending = true; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    void LevelChanged() { Snap(); }
    VehicleController* Car();

    Ref<VehicleController> _car;
    Vector3 _velocity;
    bool _snapPending = true;
};

}  // namespace rw
