#pragma once

#include "platform/core/Component.h"

namespace rw {

class ControlPoint;
class SplineConnection;
class SplineFollower;

// Decides at a junction which connected control point a follower takes, for followers set to ask
// (SplineFollower::JunctionMode::AskSelector). Game code derives from it.
class ConnectedPointSelector : public Component {
public:
    // `currentControlPoint` is the point of the follower's spline that it is passing. Return the point to go on
    // from: another spline's point switches the follower to that spline; `currentControlPoint` or nullptr keeps it
    // where it is. The default keeps it.
    virtual ControlPoint* SelectConnectedControlPoint(SplineFollower& caller, SplineConnection& connection,
                                                      ControlPoint& currentControlPoint);
};

}  // namespace rw
