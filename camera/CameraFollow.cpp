#include "camera/CameraFollow.h"

#include "platform/core/Time.h"
#include "platform/math/Mathf.h"
#include "platform/reflect/Reflect.h"

namespace rw {

RW_REFLECT(CameraFollow) {
    Field("target", &CameraFollow::target);
    Field("smoothTime", &CameraFollow::smoothTime);
}

void CameraFollow::Awake() {
    // The scene must set the target; without one the offset is taken from the origin.
    const Vector3 from = target ? target->position() : Vector3::Zero();
    offset = transform().position() - from;
}

void CameraFollow::LateUpdate() {
    if (!target) {
        return;
    }
    const Vector3 goal = target->position() + offset;
    transform().SetPosition(
        Vector3::SmoothDamp(transform().position(), goal, velocity, smoothTime, Mathf::Infinity, Time::deltaTime));
}

}  // namespace rw
