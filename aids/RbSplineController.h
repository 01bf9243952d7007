#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/physics/RigidBody.h"
#include "platform/splines/Spline.h"

namespace rw {

template <class T>
struct Reflector;

// Keeps a free physics body close to a spline: every physics step it adds `impulse` of velocity (a velocity change,
// whatever the body's mass) straight towards the spline's nearest point. A body driven by physics rather than by a
// spline follower stays on its road this way; it swings about the spline rather than settling on it.
class RbSplineController : public Component {
public:
    using Requires = RequiredComponents<RigidBody>;

    // The spline to stay close to. Set per scene.
    Ref<rw::Spline> Spline;
    // The body on this object, found once before the first frame.
    Ref<RigidBody> rb;
    // Units per second of velocity added towards the spline every physics step.
    float impulse = 20.0f;

protected:
    void Start() override;
    void FixedUpdate() override;

private:
    friend struct Reflector<RbSplineController>;

    bool _reportedNoSpline = false;
};

}  // namespace rw
