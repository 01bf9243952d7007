/*
 * Start reads both markers once, and every physics step then places the object from those stored
 * points and the current t. Changing t therefore moves the object, while moving a marker after the
 * start does not.
 */
#include "aids/PointToPointMove.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/reflect/Reflect.h"

namespace rw {

RW_REFLECT(PointToPointMove) {
    Field("roadParent", &PointToPointMove::roadParent);
    Field("listRoad", &PointToPointMove::listRoad);
    Field("t", &PointToPointMove::t).Hint("Fraction of the way from the first marker to the last.");
    Field("first", &PointToPointMove::first);
    Field("last", &PointToPointMove::last);
    Field("firstPoint", &PointToPointMove::firstPoint).NotSaved();
    Field("lastPoint", &PointToPointMove::lastPoint).NotSaved();
}

Vector3 PointToPointMove::Goal(const Vector3& from, const Vector3& to, float t) {
    const Vector3 goal = from + (to - from) * std::clamp(t, 0.0f, 1.0f);
    const Vector3 offset = goal - from;
    const float distance = offset.Magnitude();
    // This also catches a distance of zero, so the division below always has a positive divisor.
    if (distance <= MaxDistance) {
        return goal;
    }
    // From x = 0 to x = 20 with t at 0.5 the goal is 10 away; the factor 5 / 10 brings it back to
    // x = 5.
    return from + offset * (MaxDistance / distance);
}

void PointToPointMove::Start() {
    _hasMarkers = first && last;
    if (!_hasMarkers) {
        Log::Error("PointToPointMove on '" + gameObject().Path() + "' needs both markers, first and last.");
    } else {
        firstPoint = first->transform().position();
        lastPoint = last->transform().position();
    }
    // The list does not depend on the markers and is filled even when one is missing.
    if (!roadParent) {
        return;
    }
    for (size_t i = 0; i < roadParent->childCount(); ++i) {
        listRoad.emplace_back(roadParent->GetChild(i)->gameObject().GetComponent<IOPosition>());
    }
}

void PointToPointMove::FixedUpdate() {
    if (_hasMarkers) {
        transform().SetPosition(Goal(firstPoint, lastPoint, t));
    }
}

}  // namespace rw
