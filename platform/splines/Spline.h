#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/splines/SplineCurve.h"

namespace rw {

class ControlPoint;

// A road's centre line: the curve through the ControlPoint components on this object's children, in sibling
// order (active or not), in world space. It is evaluated from the points' transforms when asked, so a spline under a
// lift or a turntable moves with it. The shape is cached and rebuilt whenever a point is added, removed, reordered,
// moved (its Transform::version() changed, also through an ancestor) or has its handles edited.
//
// Positions are relative: 0 at the first control point, 1 at the last, proportional to arc length in between, so
// a follower advancing by distance / Length() covers that distance. Out-of-range positions are clamped.
//
// A spline needs two control points. With fewer it reports one error in the log and stands still: at its one
// point, or at its own object's position when it has none, with length 0.
class Spline : public Component {
public:
    // Travel along a spline: Forward towards 1, Backward towards 0.
    enum class Direction : int32_t { Backward = -1, Forward = 1 };

    float Length() const;
    Vector3 EvaluatePosition(float relativePosition) const;
    // Unit tangent pointing towards growing positions.
    Vector3 EvaluateTangent(float relativePosition) const;
    // Unit up of the road, square to the tangent: the control points' ups blended along the way.
    Vector3 EvaluateUp(float relativePosition) const;
    // Facing along the road in `facing`'s direction, with the road's up.
    Quaternion EvaluateRotation(float relativePosition, Direction facing = Direction::Forward) const;
    // EvaluatePosition and EvaluateRotation in one call, for the follower's every step.
    void EvaluatePose(float relativePosition, Direction facing, Vector3& position, Quaternion& rotation) const;

    // The point of the spline nearest to `worldPoint`, in world space, and through `relativePosition` where it
    // lies. A free body that wants to stay on the road asks with its own position and steers towards the answer;
    // for a body without a parent, its local position is that world position.
    Vector3 GetNearestPoint(const Vector3& worldPoint, float& relativePosition) const;

    float DistanceToRelative(float distance) const;
    float RelativeToDistance(float relativePosition) const;

    size_t ControlPointCount() const;
    ControlPoint* GetControlPoint(size_t index) const;
    // Relative position of the control point at `index` (clamped to the last point).
    float ControlPointPosition(size_t index) const;
    std::optional<size_t> IndexOf(const ControlPoint& point) const;

private:
    // Everything the cached shape was built from, per child object; a difference in any of it means a rebuild.
    // Checking it costs no lookups by type, so asking a standing spline is cheap.
    struct ChildKey {
        const SceneObject* child;
        uint64_t childId;
        size_t componentCount;
        // The child's control point and its place among the child's components; nullptr when it has none.
        const ControlPoint* point;
        size_t componentIndex;
        uint64_t version;
        int32_t handleMode;
        Vector3 inHandle;
        Vector3 outHandle;
    };

    // Brings the cache up to date; the control point pointers in it are valid until the caller returns.
    const SplineCurve& Curve() const;
    bool CacheIsCurrent() const;
    void Rebuild() const;
    void ReportTooFewPoints(size_t count) const;
    // Where a spline with fewer than two points stands, and which way it faces.
    Vector3 FallbackPosition() const;
    Vector3 FallbackForward() const;

    mutable std::vector<ChildKey> _children;
    // The control points among them, in order.
    mutable std::vector<const ControlPoint*> _points;
    mutable SplineCurve _curve;
    mutable bool _built = false;
    mutable std::optional<size_t> _reportedShortCount;
};

}  // namespace rw
