/*
 * Turns the control points on an object's children into a curve and answers position, direction
 * and distance queries on it. Queries go through Curve(), which compares the children with the
 * keys saved at the last build, rebuilds on a difference, and leaves SplineCurve to work in arc
 * length. The cache is mutable and refilled from const methods, so even const calls from several
 * threads need outside locking. With fewer than two points the curve is empty and the fallback
 * methods answer instead.
 */
#include "platform/splines/Spline.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/EnumNames.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/reflect/Reflect.h"
#include "platform/splines/ControlPoint.h"

namespace rw {

RW_REFLECT(Spline) {}

namespace {

const EnumRegistration<Spline::Direction> g_directionNames{
    {Spline::Direction::Backward, "Backward"},
    {Spline::Direction::Forward, "Forward"},
};

// NaN reads as the start, so a broken position can never leak into a transform.
float ClampedRelative(float relativePosition) {
    // The form of the test matters: NaN fails >= and gives 0, whereas testing for < 0 would let it
    // through to std::min, which would return it. 1.3 gives 1 and -0.2 gives 0.
    return relativePosition >= 0.0f ? std::min(relativePosition, 1.0f) : 0.0f;
}

}  // namespace

float Spline::Length() const {
    return Curve().Length();
}

Vector3 Spline::EvaluatePosition(float relativePosition) const {
    const SplineCurve& curve = Curve();
    if (curve.Empty()) {
        return FallbackPosition();
    }
    return curve.PositionAt(ClampedRelative(relativePosition) * curve.Length());
}

Vector3 Spline::EvaluateTangent(float relativePosition) const {
    const SplineCurve& curve = Curve();
    if (curve.Empty()) {
        return FallbackForward();
    }
    return curve.TangentAt(ClampedRelative(relativePosition) * curve.Length());
}

Vector3 Spline::EvaluateUp(float relativePosition) const {
    const SplineCurve& curve = Curve();
    if (curve.Empty()) {
        return transform().up();
    }
    return curve.UpAt(ClampedRelative(relativePosition) * curve.Length());
}

Quaternion Spline::EvaluateRotation(float relativePosition, Direction facing) const {
    Vector3 position;
    Quaternion rotation;
    EvaluatePose(relativePosition, facing, position, rotation);
    return rotation;
}

void Spline::EvaluatePose(float relativePosition, Direction facing, Vector3& position, Quaternion& rotation) const {
    const SplineCurve& curve = Curve();
    // Only the tangent is flipped for Backward. The up stays as it is, so the follower turns round
    // instead of rolling over.
    const float sign = facing == Direction::Forward ? 1.0f : -1.0f;
    if (curve.Empty()) {
        position = FallbackPosition();
        rotation = Quaternion::LookRotation(FallbackForward() * sign, transform().up());
        return;
    }
    const float distance = ClampedRelative(relativePosition) * curve.Length();
    position = curve.PositionAt(distance);
    rotation = Quaternion::LookRotation(curve.TangentAt(distance) * sign, curve.UpAt(distance));
}

Vector3 Spline::GetNearestPoint(const Vector3& worldPoint, float& relativePosition) const {
    const SplineCurve& curve = Curve();
    if (curve.Empty()) {
        relativePosition = 0.0f;
        return FallbackPosition();
    }
    float distance = 0.0f;
    const Vector3 nearest = curve.Nearest(worldPoint, distance);
    // A curve with two or more points can still have length 0 when they all coincide; dividing by
    // it would give NaN.
    relativePosition = curve.Length() > 0.0f ? ClampedRelative(distance / curve.Length()) : 0.0f;
    return nearest;
}

float Spline::DistanceToRelative(float distance) const {
    const float length = Length();
    return length > 0.0f ? ClampedRelative(distance / length) : 0.0f;
}

float Spline::RelativeToDistance(float relativePosition) const {
    return ClampedRelative(relativePosition) * Length();
}

size_t Spline::ControlPointCount() const {
    // Called for its side effect: it refreshes _points, which would otherwise be read as the last
    // query left it.
    Curve();
    return _points.size();
}

ControlPoint* Spline::GetControlPoint(size_t index) const {
    Curve();
    return index < _points.size() ? const_cast<ControlPoint*>(_points[index]) : nullptr;
}

float Spline::ControlPointPosition(size_t index) const {
    const SplineCurve& curve = Curve();
    if (curve.Empty() || curve.Length() <= 0.0f) {
        return 0.0f;
    }
    // KnotDistance limits the index to the last knot, so an index past the end reads as 1. With
    // knots at 0, 30 and 120 units, index 1 gives 0.25.
    return ClampedRelative(curve.KnotDistance(index) / curve.Length());
}

std::optional<size_t> Spline::IndexOf(const ControlPoint& point) const {
    Curve();
    for (size_t i = 0; i < _points.size(); ++i) {
        if (_points[i] == &point) {
            return i;
        }
    }
    return std::nullopt;
}

const SplineCurve& Spline::Curve() const {
    if (!CacheIsCurrent()) {
        Rebuild();
    }
    return _curve;
}

bool Spline::CacheIsCurrent() const {
    const SceneObject& object = gameObject();
    // Equal counts also keep object.Child(i) within range in the loop below.
    if (!_built || object.ChildCount() != _children.size()) {
        return false;
    }
    for (size_t i = 0; i < _children.size(); ++i) {
        const ChildKey& key = _children[i];
        const SceneObject* child = object.Child(i);
        // The saved child pointer is compared but not followed, since that object may be gone. The
        // id tells apart a new object that happens to get the same address, and the component
        // count catches a control point added to a child that had none.
        if (child != key.child || child->InstanceId() != key.childId ||
            child->Components().size() != key.componentCount) {
            return false;
        }
        if (key.point == nullptr) {
            continue;
        }
        const ControlPoint* point = key.point;
        // The order counts: the slot must still hold the saved pointer before anything is read
        // through it, as || stops at the first difference. The component count checked above keeps
        // componentIndex in range.
        if (child->Components()[key.componentIndex].get() != point || point->transform().version() != key.version ||
            static_cast<int32_t>(point->handleMode) != key.handleMode || !(point->inHandle == key.inHandle) ||
            !(point->outHandle == key.outHandle)) {
            return false;
        }
    }
    return true;
}

void Spline::Rebuild() const {
    const SceneObject& object = gameObject();
    _children.clear();
    _points.clear();
    for (size_t i = 0; i < object.ChildCount(); ++i) {
        const SceneObject* child = object.Child(i);
        // Children without a control point get a key too, because CacheIsCurrent matches keys to
        // children by index.
        ChildKey key{child, child->InstanceId(), child->Components().size(), nullptr, 0, 0, 0, {}, {}};
        if (const ControlPoint* point = child->GetComponent<ControlPoint>()) {
            const auto& components = child->Components();
            for (size_t c = 0; c < components.size(); ++c) {
                if (components[c].get() == point) {
                    // Remembering the slot lets CacheIsCurrent find the point again without a
                    // lookup by type.
                    key.componentIndex = c;
                }
            }
            key.point = point;
            key.version = point->transform().version();
            key.handleMode = static_cast<int32_t>(point->handleMode);
            key.inHandle = point->inHandle;
            key.outHandle = point->outHandle;
            _points.push_back(point);
        }
        _children.push_back(key);
    }
    // Set for short splines as well, so an empty curve is cached like any other and not rebuilt on
    // each query.
    _built = true;
    ReportTooFewPoints(_points.size());

    // Gathered in a pass of their own because AutoHandles looks at points on both sides of the one
    // it works on, and at the next two from an end.
    std::vector<Vector3> positions;
    positions.reserve(_points.size());
    for (const ControlPoint* point : _points) {
        positions.push_back(point->transform().position());
    }
    std::vector<SplineCurve::Knot> knots;
    knots.reserve(_points.size());
    for (size_t i = 0; i < _points.size(); ++i) {
        const ControlPoint& point = *_points[i];
        const Transform& pointTransform = point.transform();
        SplineCurve::Knot knot{positions[i], positions[i], positions[i], pointTransform.up()};
        if (point.handleMode == ControlPoint::HandleMode::Manual) {
            // TransformVector takes the offset into world space without the point's position,
            // which is therefore added here.
            knot.inHandle = positions[i] + pointTransform.TransformVector(point.inHandle);
            knot.outHandle = positions[i] + pointTransform.TransformVector(point.outHandle);
        } else {
            const SplineCurve::Handles handles = SplineCurve::AutoHandles(positions, i);
            knot.inHandle = handles.in;
            knot.outHandle = handles.out;
        }
        knots.push_back(knot);
    }
    _curve.Build(std::move(knots));
}

void Spline::ReportTooFewPoints(size_t count) const {
    if (count >= 2) {
        // Forgetting the count here means that a spline which drops below two points again is
        // reported again.
        _reportedShortCount.reset();
        return;
    }
    // One report per count: going from 1 point to 0 logs a new error, while moving the single
    // point rebuilds without one. An unset value equals no count, so 0 is reported the first time
    // too.
    if (_reportedShortCount == count) {
        return;
    }
    _reportedShortCount = count;
    Log::Error("Spline '" + gameObject().Path() + "' has " + std::to_string(count) +
               " control point(s) and needs at least 2; until it has them it stands still, with length 0.");
}

Vector3 Spline::FallbackPosition() const {
    // Reads _points as it stands, so the caller must have called Curve() first.
    return _points.empty() ? transform().position() : _points.front()->transform().position();
}

Vector3 Spline::FallbackForward() const {
    return _points.empty() ? transform().forward() : _points.front()->transform().forward();
}

}  // namespace rw
