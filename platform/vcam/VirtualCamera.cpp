/*
 * Moves a virtual camera after its targets. Each update first decides whether to snap or to damp,
 * then measures the targets' motion for the look-ahead, and then settles heading, position and aim
 * in that order, as the later ones build on the earlier. The result goes into the camera's own
 * Transform, where State reads it and the next update starts from it.
 */
#include "platform/vcam/VirtualCamera.h"

#include <cmath>
#include <optional>

#include "platform/core/EnumNames.h"
#include "platform/core/Scene.h"
#include "platform/math/Mathf.h"
#include "platform/math/Quaternion.h"
#include "platform/reflect/Reflect.h"
#include "platform/vcam/VirtualCameraRegistry.h"

namespace rw {

namespace {

const EnumRegistration<VirtualCamera::Binding> g_bindingNames{
    {VirtualCamera::Binding::TargetHeading, "TargetHeading"},
    {VirtualCamera::Binding::World, "World"},
};

// The heading of a direction on the ground, in degrees about world up (0 looks along +Z, 90 along +X); nothing for
// a direction that points straight up or down.
std::optional<float> Yaw(const Vector3& direction) {
    if (direction.x * direction.x + direction.z * direction.z < 1e-8f) {
        return std::nullopt;
    }
    // Passing x before z puts zero along +Z: the direction (1, 0, 0) gives atan2(1, 0), which is
    // 90 degrees.
    return std::atan2(direction.x, direction.z) * Mathf::Rad2Deg;
}

Vector3 Damp(const Vector3& current, const Vector3& goal, Vector3& velocity, float smoothTime, float deltaTime) {
    // A smooth time of zero, below zero or NaN means no damping. The velocity is cleared as well,
    // so damping that is switched on later starts from rest.
    if (!(smoothTime > 0.0f)) {
        velocity = Vector3::Zero();
        return goal;
    }
    return Vector3::SmoothDamp(current, goal, velocity, smoothTime, Mathf::Infinity, deltaTime);
}

}  // namespace

RW_REFLECT(VirtualCamera) {
    Field("priority", &VirtualCamera::priority).Heading("Camera");
    Field("follow", &VirtualCamera::follow);
    Field("lookAt", &VirtualCamera::lookAt);
    Field("fieldOfView", &VirtualCamera::fieldOfView);
    Field("binding", &VirtualCamera::binding).Heading("Body");
    Field("followOffset", &VirtualCamera::followOffset);
    Field("positionDamping", &VirtualCamera::positionDamping);
    Field("headingDamping", &VirtualCamera::headingDamping);
    Field("lookAtOffset", &VirtualCamera::lookAtOffset).Heading("Aim");
    Field("aimDamping", &VirtualCamera::aimDamping);
    Field("lookaheadTime", &VirtualCamera::lookaheadTime).Heading("Look-ahead");
    Field("lookaheadSmoothing", &VirtualCamera::lookaheadSmoothing);
    Field("warpDistance", &VirtualCamera::warpDistance);
}

void VirtualCamera::OnEnable() {
    // Whatever the targets did while this camera was off, it comes back standing where they want it.
    _snap = true;
    if (Scene* owner = scene()) {
        _activationOrder = owner->System<VirtualCameraRegistry>().Add(*this);
    }
}

void VirtualCamera::OnDisable() {
    if (Scene* owner = scene()) {
        if (auto* registry = owner->FindSystem<VirtualCameraRegistry>()) {
            registry->Remove(*this);
        }
    }
}

// The follow target decides the heading before the look-at target does. With neither, or with one
// facing straight up or down, the present heading is kept.
float VirtualCamera::TargetYaw() const {
    const Transform* target = follow ? follow.Get() : lookAt.Get();
    if (target == nullptr) {
        return _yaw;
    }
    return Yaw(target->forward()).value_or(_yaw);
}

// Only the heading turns the offsets, so a target that pitches or rolls does not tilt the camera's
// place around it.
Quaternion VirtualCamera::Frame() const {
    return binding == Binding::World ? Quaternion::Identity() : Quaternion::Euler(0.0f, _yaw, 0.0f);
}

bool VirtualCamera::TargetsChanged() const {
    return follow.Get() != _lastFollow || lookAt.Get() != _lastLookAt;
}

void VirtualCamera::TrackMotion(float deltaTime, bool snap) {
    const float yaw = TargetYaw();
    const Vector3 lookPosition = lookAt ? lookAt->position() : Vector3::Zero();
    // Neither case gives a usable speed, so only the reference values move on. A snap also forgets
    // the measured motion, while an update without elapsed time keeps it.
    if (snap || !(deltaTime > 0.0f)) {
        if (snap) {
            _targetVelocity = Vector3::Zero();
            _targetTurnRate = 0.0f;
        }
        _lastTargetYaw = yaw;
        _lastLookAtPosition = lookPosition;
        return;
    }
    // An exponential average: the same smoothing whatever the frame time.
    const float share = lookaheadSmoothing > 0.0f ? 1.0f - std::exp(-deltaTime / lookaheadSmoothing) : 1.0f;
    // With a smoothing of 0.5 and a frame of 0.1 seconds, the share is 1 - exp(-0.2), so about 18%
    // of the new sample is taken in.
    const Vector3 velocity = (lookPosition - _lastLookAtPosition) / deltaTime;
    // DeltaAngle takes the short way round: from 350 to 10 degrees is a turn of +20, not -340.
    const float turnRate = Mathf::DeltaAngle(_lastTargetYaw, yaw) / deltaTime;
    _targetVelocity = Vector3::Lerp(_targetVelocity, velocity, share);
    _targetTurnRate = Mathf::Lerp(_targetTurnRate, turnRate, share);
    _lastTargetYaw = yaw;
    _lastLookAtPosition = lookPosition;
}

void VirtualCamera::UpdateCameraState(float deltaTime) {
    Transform* followTarget = follow.Get();
    Transform* lookTarget = lookAt.Get();
    // This test and the distance test below compare against the previous update, so both must come
    // before the _last fields are overwritten.
    bool snap = _snap || TargetsChanged();
    // With a warpDistance of 10, a jump of 12 between two updates counts as a warp; zero or less
    // turns the test off. An update that snaps for another reason, such as a changed target, does
    // not report a warp.
    _warped = followTarget != nullptr && !snap && warpDistance > 0.0f &&
              Vector3::Distance(followTarget->position(), _lastFollowPosition) > warpDistance;
    snap = snap || _warped;
    _snap = false;
    _lastFollow = followTarget;
    _lastLookAt = lookTarget;
    if (followTarget != nullptr) {
        _lastFollowPosition = followTarget->position();
    }

    // Must come before the heading and aim below, which use the velocity and turn rate it
    // measures.
    TrackMotion(deltaTime, snap);
    // A target turning at 30 degrees a second with a look-ahead of 0.5 seconds is met 15 degrees
    // ahead. After a snap the turn rate is zero, so nothing is added.
    const float targetYaw = TargetYaw() + _targetTurnRate * lookaheadTime;
    if (snap || !(headingDamping > 0.0f)) {
        _yaw = targetYaw;
        _yawVelocity = 0.0f;
    } else {
        // Towards the nearest equal angle, so a heading that wraps round 360 turns the short way.
        const float goal = _yaw + Mathf::DeltaAngle(_yaw, targetYaw);
        // From 350 towards 10 the goal is 370, and a smoothed 365 is stored as 5. The wrap changes
        // only the stored angle, not the velocity, so the turn carries on smoothly.
        _yaw = Mathf::Repeat(Mathf::SmoothDamp(_yaw, goal, _yawVelocity, headingDamping, Mathf::Infinity, deltaTime),
                             360.0f);
    }
    const Quaternion frame = Frame();

    // Without a follow target the camera stays where its Transform stands and can still aim.
    Vector3 position = transform().position();
    if (followTarget != nullptr) {
        const Vector3 goal = followTarget->position() + frame * followOffset;
        if (snap) {
            _positionVelocity = Vector3::Zero();
            position = goal;
        } else {
            position = Damp(position, goal, _positionVelocity, positionDamping, deltaTime);
        }
    }

    Quaternion rotation = transform().rotation();
    if (lookTarget != nullptr) {
        // The look-ahead shifts the aim, not the position: a target moving at 2 units a second
        // with a look-ahead of 0.5 is aimed at 1 unit ahead.
        const Vector3 goal = lookTarget->position() + frame * lookAtOffset + _targetVelocity * lookaheadTime;
        if (snap) {
            _aimVelocity = Vector3::Zero();
            _aimPoint = goal;
        } else {
            _aimPoint = Damp(_aimPoint, goal, _aimVelocity, aimDamping, deltaTime);
        }
        // Uses the position just worked out, because the Transform still holds the one from before
        // this update.
        const Vector3 look = _aimPoint - position;
        // An aim point on top of the camera gives no direction to look in, so the rotation stays
        // as it was.
        if (look.SqrMagnitude() > 1e-8f) {
            rotation = Quaternion::LookRotation(look);
        }
    }
    transform().SetPositionAndRotation(position, rotation);
}

CameraState VirtualCamera::State() const {
    return CameraState{transform().position(), transform().rotation(), fieldOfView};
}

}  // namespace rw
