/*
 * Keeps both sides of a junction in step: the list here and the reference each point holds back to
 * it. Connect and Disconnect change both sides, and Awake restores the references from the list.
 */
#include "platform/splines/SplineConnection.h"

#include <algorithm>

#include "platform/reflect/Reflect.h"
#include "platform/splines/ControlPoint.h"

namespace rw {

RW_REFLECT(SplineConnection) {
    Field("connectedControlPoints", &SplineConnection::connectedControlPoints);
}

void SplineConnection::Connect(ControlPoint* point) {
    if (point == nullptr) {
        return;
    }
    // Without leaving the old junction first, the point would stay in that junction's list while
    // referring to this one.
    if (SplineConnection* previous = point->connection.Get(); previous != nullptr && previous != this) {
        previous->Disconnect(point);
    }
    if (!Contains(*point)) {
        connectedControlPoints.emplace_back(point);
    }
    point->connection = Ref<SplineConnection>(this);
}

void SplineConnection::Disconnect(ControlPoint* point) {
    if (point == nullptr) {
        return;
    }
    // Removes duplicate entries as well. The back reference is cleared only if it names this
    // junction, so a point that refers to another keeps it.
    std::erase_if(connectedControlPoints, [point](const Ref<ControlPoint>& entry) { return entry.Get() == point; });
    if (point->connection.Get() == this) {
        point->connection.Reset();
    }
}

bool SplineConnection::Contains(const ControlPoint& point) const {
    return std::any_of(connectedControlPoints.begin(), connectedControlPoints.end(),
                       [&point](const Ref<ControlPoint>& entry) { return entry.Get() == &point; });
}

void SplineConnection::Awake() {
    for (const Ref<ControlPoint>& entry : connectedControlPoints) {
        // Empty entries are skipped. A point listed by two junctions ends up referring to the one
        // that wakes last.
        if (ControlPoint* point = entry.Get()) {
            point->connection = Ref<SplineConnection>(this);
        }
    }
}

}  // namespace rw
