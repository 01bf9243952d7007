#include "aids/RbSplineController.h"

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/reflect/Reflect.h"

namespace rw {

namespace {

// Closer than this the body counts as on the spline and gets no push, rather than one in a direction made of
// rounding errors.
constexpr float OnTheSpline = 0.00001f;

}  // namespace

RW_REFLECT(RbSplineController) {
    Field("Spline", &RbSplineController::Spline);
    Field("rb", &RbSplineController::rb).NotSaved();
    Field("impulse", &RbSplineController::impulse).Hint("Velocity added towards the spline every physics step.");
}

void RbSplineController::Start() {
    rb = GetComponent<RigidBody>();
}

void RbSplineController::FixedUpdate() {
    if (!rb) {
        return;
    }
    if (!Spline) {
        if (!_reportedNoSpline) {
            _reportedNoSpline = true;
            Log::Error("RbSplineController on '" + gameObject().Path() +
                       "' has no Spline to keep its body to; set it.");
        }
        return;
    }
    // Both the question and the answer in world space: the body's own local position would name another point
    // whenever its object has a parent.
    const Vector3 position = rb->position();
    float relativePosition = 0.0f;
    Vector3 towards = Spline->GetNearestPoint(position, relativePosition) - position;
    const float distance = towards.Magnitude();
    towards = distance > OnTheSpline ? towards / distance : Vector3::Zero();
    rb->AddForce(towards * impulse, RigidBody::ForceMode::VelocityChange);
}

}  // namespace rw
