/*
 * Places the camera after the car's own updates, at the car's position plus a world offset, and
 * turns it to a point near the car. Level events and enabling only raise a flag through Snap;
 * LateUpdate uses it up, so several requests in one frame make one jump.
 */
#include "camera/FollowView.h"

#include "flow/LevelManager.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/math/Mathf.h"
#include "platform/math/Quaternion.h"
#include "platform/reflect/Reflect.h"
#include "vehicle/VehicleController.h"

namespace rw {

RW_REFLECT(FollowView) {
    Field("offset", &FollowView::offset);
    Field("lookOffset", &FollowView::lookOffset);
    Field("smoothTime", &FollowView::smoothTime);
}

void FollowView::OnEnable() {
    LevelManager::OnLevelPreStart.Subscribe<&FollowView::LevelChanged>(this);
    LevelManager::OnLevelStart.Subscribe<&FollowView::LevelChanged>(this);
    // Whatever the car did while the view was off, it comes back on the car.
    Snap();
}

void FollowView::OnDisable() {
    LevelManager::OnLevelPreStart.Unsubscribe<&FollowView::LevelChanged>(this);
    LevelManager::OnLevelStart.Unsubscribe<&FollowView::LevelChanged>(this);
}

VehicleController* FollowView::Car() {
    // A new car (another vehicle chosen in the shop) replaces the old one, whose reference then reads empty.
    if (!_car && scene() != nullptr) {
        _car = scene()->FindObjectOfType<VehicleController>();
        // Finding a car asks for a jump; finding none leaves an earlier request pending.
        _snapPending = _snapPending || _car;
    }
    return _car.Get();
}

void FollowView::LateUpdate() {
    VehicleController* car = Car();
    if (car == nullptr) {
        return;
    }
    const Vector3 carPosition = car->transform().position();
    const Vector3 goal = carPosition + offset;
    Vector3 position = goal;
    // Written as a negation so that a NaN smoothTime also follows exactly. Clearing the velocity
    // lets the next easing start from rest.
    if (_snapPending || !(smoothTime > 0.0f)) {
        _snapPending = false;
        _velocity = Vector3::Zero();
    } else {
        position =
            Vector3::SmoothDamp(transform().position(), goal, _velocity, smoothTime, Mathf::Infinity, Time::deltaTime);
    }
    // Uses the new position, not the current one. If it nearly coincides with the look point there
    // is no direction to turn to, so the rotation is kept.
    const Vector3 look = carPosition + lookOffset - position;
    if (look.SqrMagnitude() > 1e-8f) {
        transform().SetPositionAndRotation(position, Quaternion::LookRotation(look));
    } else {
        transform().SetPosition(position);
    }
}

}  // namespace rw
