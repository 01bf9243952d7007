#pragma once

#include <cstddef>
#include <vector>

#include "platform/math/Vector3.h"

namespace rw {

// The shape of one spline in world space, free of any scene object: cubic Bezier segments between consecutive
// knots, and an arc-length table so that places can be asked for by distance along the road.
//
// Handles are absolute world points. AutoHandles gives the smooth default: each knot's tangent is the tangent of
// the circle through it and its two neighbours (the first and last knot use the circle through the first or last
// three), and each handle is as long as the Bezier handle of that circle's arc, so three or four points laid on a
// quarter circle make a quarter circle, to well below a millimetre on a 10 m radius, and evenly spaced points on a
// straight line make a straight line walked at an even pace.
class SplineCurve {
public:
    struct Knot {
        Vector3 position;
        Vector3 inHandle;   // the handle before the knot (unused on the first)
        Vector3 outHandle;  // the handle after the knot (unused on the last)
        Vector3 up;         // the road's up at the knot
    };
    struct Handles {
        Vector3 in;
        Vector3 out;
    };

    // Table entries per segment. Chord sums at this spacing fall short of the true arc length by about 1e-4 of it
    // on a quarter turn per segment, and far less on gentler ones.
    static constexpr int SamplesPerSegment = 32;

    // The smooth handles of knot `index` among `points`, as absolute positions.
    static Handles AutoHandles(const std::vector<Vector3>& points, size_t index);

    // Needs at least two knots; fewer leave the curve empty.
    void Build(std::vector<Knot> knots);
    bool Empty() const { return _knots.size() < 2; }
    size_t KnotCount() const { return _knots.size(); }

    float Length() const { return _distances.empty() ? 0.0f : _distances.back(); }
    // Arc length from the start to knot `index`.
    float KnotDistance(size_t index) const;

    // Distances are clamped to [0, Length()].
    Vector3 PositionAt(float distance) const;
    // Unit tangent in the direction of growing distance.
    Vector3 TangentAt(float distance) const;
    // Unit up, square to the tangent; the knots' ups blended along each segment.
    Vector3 UpAt(float distance) const;

    // The point of the curve nearest to `point`, and its distance along the curve.
    Vector3 Nearest(const Vector3& point, float& distance) const;

private:
    // A place on the curve as segment index plus Bezier parameter: g = segment + u, in [0, SegmentCount()].
    float ParameterAt(float distance) const;
    float DistanceAt(float parameter) const;
    size_t SegmentCount() const { return _knots.size() - 1; }
    size_t SegmentOf(float parameter, float& u) const;
    Vector3 Point(float parameter) const;
    Vector3 Derivative(float parameter) const;
    Vector3 SecondDerivative(float parameter) const;
    Vector3 Tangent(float parameter) const;
    float RefineNearest(const Vector3& point, float parameter, float low, float high) const;
    void BoundSegment(size_t segment);

    std::vector<Knot> _knots;
    // Cumulative chord length and position at every table entry, g = entry / SamplesPerSegment.
    std::vector<float> _distances;
    std::vector<Vector3> _samples;
    // A sphere around each segment's samples, so a nearest-point query skips the segments that cannot win.
    struct Bound {
        Vector3 centre;
        float radius;
    };
    std::vector<Bound> _bounds;
};

}  // namespace rw
