#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace rw {

class ControlPoint;

// A junction: control points of several splines that meet at one place. A follower that passes one of them can
// switch to another (see SplineFollower::junctionMode). Each listed point refers back to this connection.
class SplineConnection : public Component {
public:
    // In the designer's order; a selector may rely on it (the game's takes the last).
    std::vector<Ref<ControlPoint>> connectedControlPoints;

    // Adds the point once and makes it refer here; a point can belong to one junction, so it leaves its old one.
    void Connect(ControlPoint* point);
    void Disconnect(ControlPoint* point);
    bool Contains(const ControlPoint& point) const;

protected:
    // A junction loaded from a file comes with its list only: the points learn about it here.
    void Awake() override;
};

}  // namespace rw
