#pragma once

#include <cstdint>
#include <optional>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"

namespace rw {

class Spline;
class SplineConnection;

// One point a spline passes through: a component on a child object of the spline's object. The spline takes its
// children's control points in sibling order and reads their transforms each time it is asked, so moving, turning
// or re-parenting a point reshapes the road at once. The point's up axis is the road's up there: tilt a point to
// bank the road.
class ControlPoint : public Component {
public:
    enum class HandleMode : int32_t {
        // Smooth handles worked out from the neighbouring points (see SplineCurve).
        Auto = 0,
        // The designer's handles below.
        Manual = 1,
    };

    HandleMode handleMode = HandleMode::Auto;
    // Manual only: offsets from the point to its Bezier handles, in the point's own space, so they turn and scale
    // with it. The in handle shapes the segment arriving here, the out handle the one leaving.
    Vector3 inHandle;
    Vector3 outHandle;
    // The junction this point belongs to, if any. SplineConnection keeps it in step with its own list.
    Ref<SplineConnection> connection;

    // The spline on the parent object; nullptr when the parent carries none.
    Spline* GetSpline() const;
    // Where the point lies on its spline, 0 at the beginning and 1 at the end by arc length; 0 (and an error in the
    // log) when the point belongs to no spline.
    float GetRelativePosition() const;
    // The point's place among its spline's control points.
    std::optional<size_t> Index() const;
};

}  // namespace rw
