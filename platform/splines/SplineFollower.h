#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/splines/PositionTrigger.h"
#include "platform/splines/Spline.h"
#include "platform/splines/SplineMoveEventArgs.h"

namespace rw {

class ConnectedPointSelector;
class ControlPoint;

// Moves its object along a spline in the fixed step: `speed` world units of arc length per second, towards the
// spline's end (Forward) or its beginning (Backward), facing the way it travels with the road's up. It stops at
// the end it travels to (no looping, no back and forth) and raises OnEndReached once on arriving there.
//
// The object is moved through its RigidBody when it has one (MovePosition / MoveRotation, as a kinematic body
// wants), otherwise through its transform. It goes to its place on the spline every fixed step, also standing
// still, so a car on a rising lift rises with it. Disabled, it does nothing. A spline that has been destroyed reads
// as none and the follower stays where it is until it is given another.
//
// `spline`, `position` and `direction` may be set at any time, together or alone (SetSpline does all three); the
// object goes there at the next fixed step. Setting them is a jump, not travel: it passes no trigger. Within one
// step the follower raises, in the order it meets them, the OnPassed of each trigger it passes, asks the junction
// selector at connected control points, moves the object, and then raises OnEndReached. A trigger handler that
// changes where or how the follower goes (spline, position, speed, direction, or disabling it) ends that step's
// travel on the trigger, so a handler that sets the speed to 0 stops the car exactly there.
class SplineFollower : public Component {
public:
    enum class JunctionMode : int32_t {
        // Connected control points are passed like any other.
        StayOnSpline = 0,
        // At a connected control point the follower asks `connectedPointSelector` where to go on. Taking another
        // spline's point, it drives on from there the way it was heading (into the spline at an end point) with
        // the rest of the step's distance.
        AskSelector = 1,
    };

    Ref<Spline> spline;
    // Relative, 0 (beginning) to 1 (end), by arc length.
    float position = 0.0f;
    // World units per second along the spline; a negative speed travels against `direction`.
    float speed = 0.0f;
    Spline::Direction direction = Spline::Direction::Forward;
    JunctionMode junctionMode = JunctionMode::StayOnSpline;
    Ref<ConnectedPointSelector> connectedPointSelector;
    // Checked on whatever spline the follower is on. Entries are owned here and keep their address.
    std::vector<std::unique_ptr<PositionTrigger>> triggers;

    Event<const SplineMoveEventArgs&> OnEndReached{"SplineFollower.OnEndReached"};

    void SetSpline(Spline* newSpline, float newPosition, Spline::Direction newDirection);
    PositionTrigger& AddTrigger(std::string name, float triggerPosition, PositionTrigger::Directions directions);
    // The first trigger of that name, or nullptr.
    PositionTrigger* FindTrigger(std::string_view name) const;
    // `direction`, turned round by a negative speed.
    Spline::Direction TravelDirection() const;
    // Puts the object at its place on the spline now rather than at the next fixed step.
    void ApplyPose();

protected:
    void FixedUpdate() override;

private:
    // Something met on the way within one step: a trigger, or a control point of a junction.
    struct Mark {
        float position;
        PositionTrigger* trigger;
        Ref<ControlPoint> point;
    };
    // What a handler may change; any difference after a raise hands the step over to the handler.
    struct Course {
        const Spline* spline;
        float position;
        float speed;
        Spline::Direction direction;
        bool enabled;
        bool operator==(const Course&) const = default;
    };

    // Travels `distance` along the spline and its junctions; true when it ended by arriving at the far end.
    bool Travel(float distance);
    std::vector<Mark> MarksBetween(const Spline& current, float from, float to, Spline::Direction travel) const;
    bool TakeJunction(const Spline& current, ControlPoint& point, Spline::Direction travel);
    bool Owns(const PositionTrigger* trigger) const;
    Course CurrentCourse() const;
    SplineMoveEventArgs Args(const PositionTrigger* trigger);
};

}  // namespace rw
