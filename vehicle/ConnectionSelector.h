#pragma once

#include "platform/splines/ConnectedPointSelector.h"

namespace rw {

// The game's junction rule: a follower set to ask always takes the last point in the junction's list, so the
// designer picks the way on by the order of the connection's points.
class ConnectionSelector : public ConnectedPointSelector {
public:
    ControlPoint* SelectConnectedControlPoint(SplineFollower& caller, SplineConnection& connection,
                                              ControlPoint& currentControlPoint) override;
};

}  // namespace rw
