/*
 * Answers a follower at a spline junction with the last entry of the connection's point list, or
 * nullptr.
 */
#include "vehicle/ConnectionSelector.h"

#include "platform/reflect/Reflect.h"
#include "platform/splines/ControlPoint.h"
#include "platform/splines/SplineConnection.h"

namespace rw {

RW_REFLECT(ConnectionSelector) {
    Base<ConnectedPointSelector>();
}

ControlPoint* ConnectionSelector::SelectConnectedControlPoint(SplineFollower&, SplineConnection& connection,
                                                              ControlPoint&) {
    // Calling back() on an empty container is undefined, hence the early return.
    if (connection.connectedControlPoints.empty()) {
        return nullptr;
    }
    return connection.connectedControlPoints.back().Get();
}

}  // namespace rw
