#include "platform/splines/ConnectedPointSelector.h"

namespace rw {

ControlPoint* ConnectedPointSelector::SelectConnectedControlPoint(SplineFollower&, SplineConnection&,
                                                                  ControlPoint& currentControlPoint) {
    return &currentControlPoint;
}

}  // namespace rw
