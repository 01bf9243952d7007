#include "platform/splines/SplineCurve.h"

#include <algorithm>
#include <cmath>

namespace rw {

namespace {

constexpr float TinySqr = 1e-12f;

Vector3 NormalizedOr(const Vector3& v, const Vector3& fallback) {
    return v.SqrMagnitude() > TinySqr ? v / std::sqrt(v.SqrMagnitude()) : fallback;
}

// Tangent of the circle through `a`, `b`, `c` at `b`, pointing from a towards c. Inverting about b maps that circle
// onto the line through the images of a and c, and that line runs parallel to the tangent at b.
Vector3 MiddleTangent(const Vector3& a, const Vector3& b, const Vector3& c) {
    const Vector3 toA = a - b;
    const Vector3 toC = c - b;
    if (toA.SqrMagnitude() <= TinySqr || toC.SqrMagnitude() <= TinySqr) {
        return NormalizedOr(c - a, NormalizedOr(toC, -toA));
    }
    return NormalizedOr(toC / toC.SqrMagnitude() - toA / toA.SqrMagnitude(), NormalizedOr(c - a, toC));
}

// Tangent of the circle through `end`, `next`, `afterNext` at `end`, pointing into the curve. Falls back to the
// chord when the three fold back on themselves, where no circle runs through them in that order.
Vector3 EndTangent(const Vector3& end, const Vector3& next, const Vector3& afterNext) {
    const Vector3 toNext = next - end;
    const Vector3 toAfter = afterNext - end;
    const Vector3 chord = NormalizedOr(toNext, Vector3::Forward());
    if (toNext.SqrMagnitude() <= TinySqr || toAfter.SqrMagnitude() <= TinySqr) {
        return chord;
    }
    const Vector3 tangent = toNext / toNext.SqrMagnitude() - toAfter / toAfter.SqrMagnitude();
    if (tangent.SqrMagnitude() <= TinySqr || Vector3::Dot(tangent, toNext) <= 0.0f) {
        return chord;
    }
    return NormalizedOr(tangent, chord);
}

// The Bezier handle length that follows a circular arc over `chord` which leaves the knot at angle alpha to the
// chord: (4/3) r tan(theta/4) rewritten in the chord and alpha = theta/2. A straight chord gives a third of it.
float HandleLength(const Vector3& tangent, const Vector3& chord) {
    const float length = chord.Magnitude();
    if (length <= 0.0f) {
        return 0.0f;
    }
    const float cosAlpha = Mathf::Clamp01(Vector3::Dot(tangent, chord) / length);
    return (2.0f * length / 3.0f) / (1.0f + cosAlpha);
}

}  // namespace

SplineCurve::Handles SplineCurve::AutoHandles(const std::vector<Vector3>& points, size_t index) {
    const size_t count = points.size();
    const Vector3 here = points[index];
    if (count < 2) {
        return {here, here};
    }
    Vector3 tangent;
    if (count == 2) {
        tangent = NormalizedOr(points[1] - points[0], Vector3::Forward());
    } else if (index == 0) {
        tangent = EndTangent(points[0], points[1], points[2]);
    } else if (index == count - 1) {
        tangent = -EndTangent(points[count - 1], points[count - 2], points[count - 3]);
    } else {
        tangent = MiddleTangent(points[index - 1], here, points[index + 1]);
    }
    Handles handles{here, here};
    if (index > 0) {
        handles.in = here - tangent * HandleLength(tangent, here - points[index - 1]);
    }
    if (index + 1 < count) {
        handles.out = here + tangent * HandleLength(tangent, points[index + 1] - here);
    }
    return handles;
}

void SplineCurve::Build(std::vector<Knot> knots) {
    _knots = std::move(knots);
    _distances.clear();
    _samples.clear();
    _bounds.clear();
    if (Empty()) {
        return;
    }
    const size_t entries = SegmentCount() * SamplesPerSegment + 1;
    _distances.reserve(entries);
    _samples.reserve(entries);
    _samples.push_back(_knots.front().position);
    _distances.push_back(0.0f);
    float total = 0.0f;
    // The table is rebuilt whenever a road moves (a lift carries its spline every step), so each segment is
    // sampled from its polynomial form rather than through the general evaluation.
    for (size_t segment = 0; segment < SegmentCount(); ++segment) {
        const Vector3 p0 = _knots[segment].position;
        const Vector3 p1 = _knots[segment].outHandle;
        const Vector3 p2 = _knots[segment + 1].inHandle;
        const Vector3 p3 = _knots[segment + 1].position;
        const Vector3 cubic = p3 - p0 + (p1 - p2) * 3.0f;
        const Vector3 square = (p0 - p1 * 2.0f + p2) * 3.0f;
        const Vector3 linear = (p1 - p0) * 3.0f;
        for (int step = 1; step <= SamplesPerSegment; ++step) {
            const float u = static_cast<float>(step) / SamplesPerSegment;
            const Vector3 sample = step == SamplesPerSegment ? p3 : ((cubic * u + square) * u + linear) * u + p0;
            total += std::sqrt((sample - _samples.back()).SqrMagnitude());
            _samples.push_back(sample);
            _distances.push_back(total);
        }
        BoundSegment(segment);
    }
}

void SplineCurve::BoundSegment(size_t segment) {
    const size_t first = segment * SamplesPerSegment;
    Vector3 low = _samples[first];
    Vector3 high = low;
    for (size_t entry = first; entry <= first + SamplesPerSegment; ++entry) {
        low = Vector3::Min(low, _samples[entry]);
        high = Vector3::Max(high, _samples[entry]);
    }
    _bounds.push_back(Bound{(low + high) * 0.5f, (high - low).Magnitude() * 0.5f});
}

float SplineCurve::KnotDistance(size_t index) const {
    if (Empty()) {
        return 0.0f;
    }
    return _distances[std::min(index, SegmentCount()) * SamplesPerSegment];
}

Vector3 SplineCurve::PositionAt(float distance) const {
    return Point(ParameterAt(distance));
}

Vector3 SplineCurve::TangentAt(float distance) const {
    return Tangent(ParameterAt(distance));
}

Vector3 SplineCurve::UpAt(float distance) const {
    const float parameter = ParameterAt(distance);
    float u = 0.0f;
    const size_t segment = SegmentOf(parameter, u);
    const Vector3 tangent = Tangent(parameter);
    const Vector3 blended = Vector3::LerpUnclamped(_knots[segment].up, _knots[segment + 1].up, u);
    // A road running straight up has no up of its own; any square direction does then.
    for (const Vector3& candidate : {blended, Vector3::Up(), Vector3::Back()}) {
        const Vector3 square = candidate - tangent * Vector3::Dot(candidate, tangent);
        if (square.SqrMagnitude() > 1e-8f) {
            return square.Normalized();
        }
    }
    return Vector3::Up();
}

Vector3 SplineCurve::Nearest(const Vector3& point, float& distance) const {
    if (Empty()) {
        distance = 0.0f;
        return _knots.empty() ? point : _knots.front().position;
    }
    // Closest chord of the table first, then the curve itself near it. Segments are tried nearest bound first, and
    // once a chord is closer than a segment's bound, that segment and every later one are out of the running.
    std::vector<std::pair<float, size_t>> order;
    order.reserve(_bounds.size());
    for (size_t segment = 0; segment < _bounds.size(); ++segment) {
        const float gap = std::max(0.0f, Vector3::Distance(point, _bounds[segment].centre) - _bounds[segment].radius);
        order.emplace_back(gap * gap, segment);
    }
    std::sort(order.begin(), order.end());
    float bestSqr = Mathf::Infinity;
    float bestParameter = 0.0f;
    size_t bestEntry = 0;
    for (const auto& [gapSqr, segment] : order) {
        if (gapSqr > bestSqr) {
            break;
        }
        for (size_t entry = segment * SamplesPerSegment; entry < (segment + 1) * SamplesPerSegment; ++entry) {
            const Vector3 a = _samples[entry];
            const Vector3 chord = _samples[entry + 1] - a;
            const float chordSqr = chord.SqrMagnitude();
            const float along = chordSqr > TinySqr ? Mathf::Clamp01(Vector3::Dot(point - a, chord) / chordSqr) : 0.0f;
            const float sqr = (a + chord * along - point).SqrMagnitude();
            if (sqr < bestSqr) {
                bestSqr = sqr;
                bestEntry = entry;
                bestParameter = (static_cast<float>(entry) + along) / SamplesPerSegment;
            }
        }
    }
    const float step = 1.0f / SamplesPerSegment;
    const float low = std::max(0.0f, static_cast<float>(bestEntry) * step - step);
    const float high = std::min(static_cast<float>(SegmentCount()), static_cast<float>(bestEntry + 2) * step);
    float parameter = RefineNearest(point, bestParameter, low, high);
    if ((Point(parameter) - point).SqrMagnitude() > (Point(bestParameter) - point).SqrMagnitude()) {
        parameter = bestParameter;
    }
    distance = DistanceAt(parameter);
    return Point(parameter);
}

float SplineCurve::RefineNearest(const Vector3& point, float parameter, float low, float high) const {
    // Newton's method on (B(g) - p) . B'(g) = 0, kept inside the neighbourhood of the closest chord.
    for (int iteration = 0; iteration < 6; ++iteration) {
        const Vector3 offset = Point(parameter) - point;
        const Vector3 first = Derivative(parameter);
        const float slope = Vector3::Dot(offset, first);
        float curvature = first.SqrMagnitude() + Vector3::Dot(offset, SecondDerivative(parameter));
        if (curvature <= TinySqr) {
            curvature = std::max(first.SqrMagnitude(), TinySqr);
        }
        const float next = Mathf::Clamp(parameter - slope / curvature, low, high);
        if (std::abs(next - parameter) < 1e-7f) {
            return next;
        }
        parameter = next;
    }
    return parameter;
}

float SplineCurve::ParameterAt(float distance) const {
    if (Empty()) {
        return 0.0f;
    }
    distance = Mathf::Clamp(distance, 0.0f, Length());
    const auto above = std::upper_bound(_distances.begin(), _distances.end(), distance);
    const size_t last = _distances.size() - 2;
    const size_t entry =
        std::min(static_cast<size_t>(std::max<std::ptrdiff_t>(above - _distances.begin() - 1, 0)), last);
    const float span = _distances[entry + 1] - _distances[entry];
    const float fraction = span > 0.0f ? (distance - _distances[entry]) / span : 0.0f;
    return (static_cast<float>(entry) + Mathf::Clamp01(fraction)) / SamplesPerSegment;
}

float SplineCurve::DistanceAt(float parameter) const {
    if (Empty()) {
        return 0.0f;
    }
    const float scaled = parameter * SamplesPerSegment;
    const size_t last = _distances.size() - 2;
    const size_t entry = std::min(static_cast<size_t>(std::max(std::floor(scaled), 0.0f)), last);
    const float fraction = Mathf::Clamp01(scaled - static_cast<float>(entry));
    return _distances[entry] + fraction * (_distances[entry + 1] - _distances[entry]);
}

size_t SplineCurve::SegmentOf(float parameter, float& u) const {
    const size_t segment = std::min(static_cast<size_t>(std::max(std::floor(parameter), 0.0f)), SegmentCount() - 1);
    u = Mathf::Clamp01(parameter - static_cast<float>(segment));
    return segment;
}

Vector3 SplineCurve::Point(float parameter) const {
    float u = 0.0f;
    const size_t segment = SegmentOf(parameter, u);
    const Knot& from = _knots[segment];
    const Knot& to = _knots[segment + 1];
    const float v = 1.0f - u;
    return from.position * (v * v * v) + from.outHandle * (3.0f * v * v * u) + to.inHandle * (3.0f * v * u * u) +
           to.position * (u * u * u);
}

Vector3 SplineCurve::Derivative(float parameter) const {
    float u = 0.0f;
    const size_t segment = SegmentOf(parameter, u);
    const Knot& from = _knots[segment];
    const Knot& to = _knots[segment + 1];
    const float v = 1.0f - u;
    return (from.outHandle - from.position) * (3.0f * v * v) + (to.inHandle - from.outHandle) * (6.0f * v * u) +
           (to.position - to.inHandle) * (3.0f * u * u);
}

Vector3 SplineCurve::SecondDerivative(float parameter) const {
    float u = 0.0f;
    const size_t segment = SegmentOf(parameter, u);
    const Knot& from = _knots[segment];
    const Knot& to = _knots[segment + 1];
    return (to.inHandle - from.outHandle * 2.0f + from.position) * (6.0f * (1.0f - u)) +
           (to.position - to.inHandle * 2.0f + from.outHandle) * (6.0f * u);
}

Vector3 SplineCurve::Tangent(float parameter) const {
    const Vector3 derivative = Derivative(parameter);
    if (derivative.SqrMagnitude() > TinySqr) {
        return derivative.Normalized();
    }
    // A handle pulled onto its knot leaves no derivative there; the segment's inner handles, or failing those the
    // nearest segment that has any length, still tell the way.
    float u = 0.0f;
    const size_t segment = SegmentOf(parameter, u);
    const Vector3 inner = _knots[segment + 1].inHandle - _knots[segment].outHandle;
    if (inner.SqrMagnitude() > TinySqr) {
        return inner.Normalized();
    }
    for (size_t reach = 0; reach < _knots.size(); ++reach) {
        for (const size_t candidate : {segment + reach, segment - reach}) {
            if (candidate < SegmentCount()) {
                const Vector3 chord = _knots[candidate + 1].position - _knots[candidate].position;
                if (chord.SqrMagnitude() > TinySqr) {
                    return chord.Normalized();
                }
            }
        }
    }
    return Vector3::Forward();
}

}  // namespace rw
