#pragma once

#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/math/Vector3.h"
#include "platform/vcam/CameraState.h"

namespace rw {

// A camera placement that a CameraBrain can put the real camera in. Of the virtual cameras enabled on active
// objects, the one with the highest priority is live (among equals, the one enabled last); the brain blends to a
// newly live one.
//
// Body: with a follow target, the camera sits at `followOffset` from it, in the target's heading frame (the
// target's yaw, world up) or in world axes, easing after it by a critically damped spring. Aim: with a look-at
// target, it looks at that target plus `lookAtOffset` (in the same frame, so a positive z looks ahead of a car).
// Without targets it keeps the pose its own object has. Each update writes the result into its own transform,
// so a designer sees in the scene where the camera stands.
//
// A new target, a camera just enabled, and a target that jumped farther than `warpDistance` in one update (a car
// put back at the start of the level) are taken up at once, without easing, so the view never sweeps across the
// map.
class VirtualCamera : public Component {
public:
    enum class Binding : int32_t {
        // Offsets turn with the follow target's heading: a view from behind stays behind.
        TargetHeading = 0,
        // Offsets are in world axes.
        World = 1,
    };

    int32_t priority = 10;
    Ref<Transform> follow;
    Ref<Transform> lookAt;
    // Vertical, in degrees.
    float fieldOfView = 60.0f;

    Binding binding = Binding::TargetHeading;
    Vector3 followOffset{0.0f, 10.0f, -12.0f};
    // Roughly the seconds the position takes to catch up with the follow target; 0 follows it exactly.
    float positionDamping = 0.3f;
    // The same for the heading the offsets turn with, so a quick turn of the car swings the view gently.
    float headingDamping = 0.5f;
    Vector3 lookAtOffset{0.0f, 0.0f, 0.0f};
    // The same for the point looked at.
    float aimDamping = 0.1f;
    // Seconds ahead the camera reads its targets: the heading is turned on by the follow target's turning and the
    // point looked at moved on by the look-at target's speed, so the view leans into a turn and looks further ahead
    // of a faster car. 0 reads them as they stand.
    float lookaheadTime = 0.0f;
    // Roughly the seconds over which that speed and turning are averaged, so one uneven frame does not jolt the view.
    float lookaheadSmoothing = 0.3f;
    // World units a target may move in one update before the camera counts it as put somewhere new.
    float warpDistance = 20.0f;

    // Moves the camera on by `deltaTime` seconds towards where its targets want it (the brain calls this once a
    // frame for every enabled camera, live or not, so a camera about to go live already stands right).
    void UpdateCameraState(float deltaTime);
    CameraState State() const;
    // Takes the targets up at the next update without easing.
    void Snap() { _snap = true; }
    // The last update found the follow target put somewhere new (farther than warpDistance) and cut to it.
    bool targetWarped() const { return _warped; }

    // Enabled, on an active object, in the scene, and its enabling step has run; order of that enabling.
    uint64_t activationOrder() const { return _activationOrder; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Quaternion Frame() const;
    float TargetYaw() const;
    bool TargetsChanged() const;
    // Follows the targets' speed and turning for the look-ahead; forgets them on a snap.
    void TrackMotion(float deltaTime, bool snap);

    uint64_t _activationOrder = 0;
    bool _snap = true;
    bool _warped = false;
    Transform* _lastFollow = nullptr;
    Transform* _lastLookAt = nullptr;
    Vector3 _lastFollowPosition;
    Vector3 _positionVelocity;
    float _yaw = 0.0f;
    float _yawVelocity = 0.0f;
    Vector3 _aimPoint;
    Vector3 _aimVelocity;
    // The targets as last seen, and their averaged speed (world units a second) and turning (degrees a second).
    float _lastTargetYaw = 0.0f;
    Vector3 _lastLookAtPosition;
    Vector3 _targetVelocity;
    float _targetTurnRate = 0.0f;
};

}  // namespace rw
