/*
 * Tags its object as a checkpoint and passes spline questions on to the control point.
 */
#include "vehicle/CheckPoint.h"

#include "platform/core/SceneObject.h"
#include "platform/reflect/Reflect.h"

namespace rw {

RW_REFLECT(CheckPoint) {}

void CheckPoint::Start() {
    gameObject().tag = "CheckPoint";
    // Comes from the same object; until this runs, both getters return their fallbacks.
    segment = GetComponent<ControlPoint>();
}

Spline* CheckPoint::GetSpline() const {
    return segment ? segment->GetSpline() : nullptr;
}

float CheckPoint::GetRelativePosition() const {
    return segment ? segment->GetRelativePosition() : 0.0f;
}

}  // namespace rw
