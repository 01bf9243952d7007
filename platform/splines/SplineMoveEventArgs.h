#pragma once

#include <string>

#include "platform/splines/Spline.h"

namespace rw {

class PositionTrigger;
class SplineFollower;

// What a follower's events pass to their handlers. The pointers are valid for the length of the call only.
struct SplineMoveEventArgs {
    SplineFollower* follower = nullptr;
    Spline* spline = nullptr;
    // The trigger passed; nullptr for the end-reached event.
    const PositionTrigger* trigger = nullptr;
    // Where the follower stands on `spline` as the event is raised, relative.
    float position = 0.0f;
    // The way it was travelling.
    Spline::Direction direction = Spline::Direction::Forward;

    // How a trace shows the event: the trigger's name, or the path of the spline whose end was reached.
    std::string TraceText() const;
};

}  // namespace rw
