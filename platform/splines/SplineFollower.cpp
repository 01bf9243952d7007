/*
 * Turns speed into a distance each fixed step, walks that distance along the spline, then poses
 * the object and reports an arrival. The walk goes in legs: each leg gathers the triggers and
 * junction points between the old and new position, in travel order, and visits them one by one. A
 * junction that is taken swaps the spline and starts a new leg with the distance left over.
 * Trigger handlers run in the middle of the walk and may rewrite the public fields it depends on,
 * so the course is compared before and after each raise.
 */
#include "platform/splines/SplineFollower.h"

#include <algorithm>
#include <cmath>

#include "platform/core/EnumNames.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/RigidBody.h"
#include "platform/reflect/Reflect.h"
#include "platform/splines/ConnectedPointSelector.h"
#include "platform/splines/ControlPoint.h"
#include "platform/splines/SplineConnection.h"

namespace rw {

RW_REFLECT(SplineFollower) {
    Field("spline", &SplineFollower::spline);
    Field("position", &SplineFollower::position);
    Field("speed", &SplineFollower::speed);
    Field("direction", &SplineFollower::direction);
    Field("junctionMode", &SplineFollower::junctionMode);
    Field("connectedPointSelector", &SplineFollower::connectedPointSelector);
}

namespace {

const EnumRegistration<SplineFollower::JunctionMode> g_junctionModeNames{
    {SplineFollower::JunctionMode::StayOnSpline, "StayOnSpline"},
    {SplineFollower::JunctionMode::AskSelector, "AskSelector"},
};

// A step crosses at most this many junctions; a ring of zero-length splines must not spin forever.
constexpr int MaxLegsPerStep = 8;

// The comparison is false for NaN, so NaN ends up at 0 just as a negative value does.
float ClampedRelative(float relativePosition) {
    return relativePosition >= 0.0f ? std::min(relativePosition, 1.0f) : 0.0f;
}

Spline::Direction Opposite(Spline::Direction direction) {
    return direction == Spline::Direction::Forward ? Spline::Direction::Backward : Spline::Direction::Forward;
}

float Sign(Spline::Direction direction) {
    return direction == Spline::Direction::Forward ? 1.0f : -1.0f;
}

// Half-open towards the start: a mark the step begins on is behind the follower, one it ends on is reached.
bool Crossed(float mark, float from, float to, Spline::Direction travel) {
    return travel == Spline::Direction::Forward ? (from < mark && mark <= to) : (to <= mark && mark < from);
}

}  // namespace

void SplineFollower::SetSpline(Spline* newSpline, float newPosition, Spline::Direction newDirection) {
    spline = Ref<Spline>(newSpline);
    position = newPosition;
    direction = newDirection;
}

PositionTrigger& SplineFollower::AddTrigger(std::string name, float triggerPosition,
                                            PositionTrigger::Directions directions) {
    // Each trigger has its own heap allocation, so the returned reference and the pointers held in
    // a step's marks survive growth of the vector, even when a handler adds a trigger mid-step.
    triggers.push_back(std::make_unique<PositionTrigger>(std::move(name), triggerPosition, directions));
    return *triggers.back();
}

PositionTrigger* SplineFollower::FindTrigger(std::string_view name) const {
    for (const auto& trigger : triggers) {
        if (trigger && trigger->name == name) {
            return trigger.get();
        }
    }
    return nullptr;
}

Spline::Direction SplineFollower::TravelDirection() const {
    // A speed of zero counts as travelling along `direction`, so a stopped follower still has a
    // facing.
    return speed < 0.0f ? Opposite(direction) : direction;
}

void SplineFollower::ApplyPose() {
    const Spline* current = spline.Get();
    if (current == nullptr) {
        return;
    }
    Vector3 worldPosition;
    Quaternion worldRotation;
    current->EvaluatePose(position, TravelDirection(), worldPosition, worldRotation);
    if (RigidBody* body = GetComponent<RigidBody>()) {
        body->MovePosition(worldPosition);
        body->MoveRotation(worldRotation);
        return;
    }
    transform().SetPositionAndRotation(worldPosition, worldRotation);
}

void SplineFollower::FixedUpdate() {
    if (spline.Get() == nullptr) {
        return;
    }
    position = ClampedRelative(position);
    // The sign of the speed is left to TravelDirection, so only its size counts here. An infinite
    // or NaN speed gives no travel, yet the object is still posed.
    const float distance = std::isfinite(speed) ? std::abs(speed) * Time::deltaTime : 0.0f;
    const bool arrived = Travel(distance);
    // Handlers raised during Travel may have cleared the spline or disabled the follower; then
    // neither the pose nor the end event follows.
    if (spline.Get() == nullptr || !isActiveAndEnabled()) {
        return;
    }
    ApplyPose();
    // Raised after ApplyPose, so that handlers run once the move to the end has been requested.
    if (arrived) {
        OnEndReached.Raise(Args(nullptr));
    }
}

bool SplineFollower::Travel(float distance) {
    float remaining = distance;
    // Only a taken junction leads to another pass. When the passes run out, the distance left is
    // dropped and the follower stays at its last entry point.
    for (int leg = 0; leg < MaxLegsPerStep; ++leg) {
        Spline* current = spline.Get();
        if (current == nullptr) {
            return false;
        }
        const Spline::Direction travel = TravelDirection();
        const float length = current->Length();
        const float from = position;
        const float target = travel == Spline::Direction::Forward ? 1.0f : 0.0f;
        // With length 20, `from` 0.9 and 5 units remaining forward, (18 + 5) / 20 = 1.15 is
        // clamped to 1. A spline without length cannot be divided by, so any remaining distance
        // crosses it whole.
        const float to = length > 0.0f ? ClampedRelative((from * length + Sign(travel) * remaining) / length)
                                       : (remaining > 0.0f ? target : from);

        bool switched = false;
        for (const Mark& mark : MarksBetween(*current, from, to, travel)) {
            // Set before the raise, so the event reports the mark's position and a walk that ends
            // here leaves the follower on it.
            position = mark.position;
            if (mark.trigger != nullptr) {
                // An earlier handler in this leg may have removed this trigger, so ownership is
                // checked before the pointer is dereferenced.
                if (!Owns(mark.trigger)) {
                    return false;
                }
                const Course before = CurrentCourse();
                mark.trigger->OnPassed.Raise(Args(mark.trigger));
                if (CurrentCourse() != before) {
                    return false;
                }
                continue;
            }
            ControlPoint* point = mark.point.Get();
            if (point != nullptr && TakeJunction(*current, *point, travel)) {
                // Measured from the start of the leg: with length 20, `from` 0.5 and 5 units
                // remaining, a junction at 0.6 uses up 2 and leaves 3 for the next spline.
                remaining -= std::abs(mark.position - from) * length;
                switched = true;
                break;
            }
        }
        if (switched) {
            continue;
        }
        position = to;
        // Requiring a different start keeps a follower already standing at the end from arriving
        // again every step.
        return to == target && from != target;
    }
    return false;
}

std::vector<SplineFollower::Mark> SplineFollower::MarksBetween(const Spline& current, float from, float to,
                                                               Spline::Direction travel) const {
    std::vector<Mark> marks;
    if (from == to) {
        return marks;
    }
    for (const auto& trigger : triggers) {
        if (!trigger || !trigger->Accepts(travel)) {
            continue;
        }
        const float at = trigger->RelativePositionOn(current);
        if (Crossed(at, from, to, travel)) {
            marks.push_back(Mark{at, trigger.get(), {}});
        }
    }
    if (junctionMode == JunctionMode::AskSelector && connectedPointSelector) {
        for (size_t i = 0; i < current.ControlPointCount(); ++i) {
            ControlPoint* point = current.GetControlPoint(i);
            const SplineConnection* connection = point->connection.Get();
            // A point counts as connected only if its connection also lists it.
            if (connection == nullptr || !connection->Contains(*point)) {
                continue;
            }
            const float at = current.ControlPointPosition(i);
            if (Crossed(at, from, to, travel)) {
                // Held as a Ref because a trigger handler earlier in the leg may destroy the point
                // before it is reached.
                marks.push_back(Mark{at, nullptr, Ref<ControlPoint>(point)});
            }
        }
    }
    // Stable, so that a trigger on a junction's point is raised before the junction is taken.
    std::stable_sort(marks.begin(), marks.end(), [travel](const Mark& a, const Mark& b) {
        return travel == Spline::Direction::Forward ? a.position < b.position : a.position > b.position;
    });
    return marks;
}

// Returns false with the follower's fields untouched when there is no selector or connection, when
// the selector picks nothing or the same point, or when the chosen point is on no spline. Travel
// then passes the point like any other.
bool SplineFollower::TakeJunction(const Spline& current, ControlPoint& point, Spline::Direction travel) {
    ConnectedPointSelector* selector = connectedPointSelector.Get();
    SplineConnection* connection = point.connection.Get();
    if (selector == nullptr || connection == nullptr) {
        return false;
    }
    ControlPoint* chosen = selector->SelectConnectedControlPoint(*this, *connection, point);
    if (chosen == nullptr || chosen == &point) {
        return false;
    }
    Spline* next = chosen->GetSpline();
    const std::optional<size_t> index = next != nullptr ? next->IndexOf(*chosen) : std::nullopt;
    if (!index) {
        Log::Error("Junction at '" + point.gameObject().Path() + "': the chosen control point '" +
                   chosen->gameObject().Path() + "' is on no spline; the follower stays on its own.");
        return false;
    }
    // Go on the way the car was heading: into the spline at its ends, and along whichever way its road runs
    // closer to the old heading at a point in between.
    const float entry = next->ControlPointPosition(*index);
    Spline::Direction onward = Spline::Direction::Forward;
    if (entry >= 1.0f) {
        onward = Spline::Direction::Backward;
    } else if (entry > 0.0f) {
        // `position` is still the junction's place on the old spline here, so the heading must be
        // taken before the fields are overwritten below.
        const Vector3 heading = current.EvaluateTangent(position) * Sign(travel);
        onward = Vector3::Dot(next->EvaluateTangent(entry), heading) >= 0.0f ? Spline::Direction::Forward
                                                                             : Spline::Direction::Backward;
    }
    spline = Ref<Spline>(next);
    position = entry;
    // TravelDirection flips the stored direction when the speed is negative, so it is stored
    // flipped: onward Forward is kept as Backward and reads back as Forward.
    direction = speed < 0.0f ? Opposite(onward) : onward;
    return true;
}

// Compares addresses only, so it may be asked about a trigger that has already been destroyed.
bool SplineFollower::Owns(const PositionTrigger* trigger) const {
    return std::any_of(triggers.begin(), triggers.end(),
                       [trigger](const std::unique_ptr<PositionTrigger>& entry) { return entry.get() == trigger; });
}

SplineFollower::Course SplineFollower::CurrentCourse() const {
    return Course{spline.Get(), position, speed, direction, isActiveAndEnabled()};
}

SplineMoveEventArgs SplineFollower::Args(const PositionTrigger* trigger) {
    return SplineMoveEventArgs{this, spline.Get(), trigger, position, TravelDirection()};
}

}  // namespace rw
