/*
 * The default answer at a junction: the point being passed comes straight back, so the follower
 * stays on its spline.
 */
#include "platform/splines/ConnectedPointSelector.h"

#include "platform/reflect/Reflect.h"

namespace rw {

RW_REFLECT(ConnectedPointSelector) {}

ControlPoint* ConnectedPointSelector::SelectConnectedControlPoint(SplineFollower&, SplineConnection&,
                                                                  ControlPoint& currentControlPoint) {
    return &currentControlPoint;
}

}  // namespace rw
