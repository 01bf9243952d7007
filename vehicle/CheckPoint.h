#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/physics/BoxCollider.h"
#include "platform/splines/ControlPoint.h"
#include "platform/splines/Spline.h"

namespace rw {

// Marks a control point with a tagged box collider ("CheckPoint"); the car drives through it without reacting.
class CheckPoint : public Component {
public:
    using Requires = RequiredComponents<BoxCollider>;

    // The spline of the marked control point; nullptr before the first frame or without a point.
    Spline* GetSpline() const;
    // The marked point's relative position on its spline; 0 without a point.
    float GetRelativePosition() const;

protected:
    void Start() override;

private:
    Ref<ControlPoint> segment;
};

}  // namespace rw
