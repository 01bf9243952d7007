#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "platform/core/Event.h"
#include "platform/splines/Spline.h"
#include "platform/splines/SplineMoveEventArgs.h"

namespace rw {

// A mark on whatever spline its follower is on: OnPassed is raised when the follower passes it travelling in one
// of `directions`. Passing means crossing it during a step, or arriving on it; a follower that starts on the mark,
// or stands on it, does not pass it. Owned by its SplineFollower (not copyable: it holds an event).
class PositionTrigger {
public:
    enum class Directions : int32_t { Forward = 1, Backward = 2, Both = 3 };
    enum class PositionMode : int32_t {
        // `position` is relative, 0 to 1.
        Relative = 0,
        // `position` is a distance along the spline from its beginning, in world units.
        Distance = 1,
    };

    PositionTrigger() = default;
    PositionTrigger(std::string triggerName, float triggerPosition, Directions triggerDirections,
                    PositionMode mode = PositionMode::Relative)
        : name(std::move(triggerName)), position(triggerPosition), positionMode(mode), directions(triggerDirections) {}
    PositionTrigger(const PositionTrigger&) = delete;
    PositionTrigger& operator=(const PositionTrigger&) = delete;

    std::string name;
    float position = 0.0f;
    PositionMode positionMode = PositionMode::Relative;
    Directions directions = Directions::Both;
    Event<const SplineMoveEventArgs&> OnPassed{"PositionTrigger.OnPassed"};

    bool Accepts(Spline::Direction travel) const;
    // Where the mark lies on `spline`, relative.
    float RelativePositionOn(const Spline& spline) const;
};

}  // namespace rw
