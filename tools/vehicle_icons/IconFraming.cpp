/*
 * Works out where an icon's camera stands and where the vehicle's shadow falls, all from one
 * world-space box. The object tree is first reduced to that box; the framing and the shadow are
 * then computed from it separately, without looking at the meshes again. No state is kept between
 * calls.
 */
#include "tools/vehicle_icons/IconFraming.h"

#include <algorithm>
#include <cmath>

#include "platform/assets/Mesh.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/math/Mathf.h"
#include "platform/render/MeshRenderer.h"

namespace rw {

namespace {

// The first point replaces both corners instead of being merged, so the zero box that MeshBounds
// starts with never pulls the result towards the origin.
void Grow(IconFraming::Bounds& bounds, bool& empty, const Vector3& point) {
    bounds.low = empty ? point : Vector3::Min(bounds.low, point);
    bounds.high = empty ? point : Vector3::Max(bounds.high, point);
    empty = false;
}

// Moves each vertex to world space before measuring, so a rotated part gets a tight box. An
// inactive child is skipped with all that hangs below it, while a disabled renderer hides only its
// own mesh. The active state of the root itself is not asked.
void Collect(const SceneObject& object, IconFraming::Bounds& bounds, bool& empty) {
    const auto* renderer = object.GetComponent<MeshRenderer>();
    if (renderer != nullptr && renderer->enabled() && renderer->mesh) {
        const Matrix4x4& toWorld = object.transform().localToWorldMatrix();
        for (const Vector3& vertex : renderer->mesh->vertices) {
            Grow(bounds, empty, toWorld.MultiplyPoint3x4(vertex));
        }
    }
    for (size_t i = 0; i < object.ChildCount(); ++i) {
        const SceneObject& child = *object.Child(i);
        if (child.activeSelf()) {
            Collect(child, bounds, empty);
        }
    }
}

// The three bits of i choose low or high for x, y and z: i = 5 gives high x, low y, high z.
std::vector<Vector3> Corners(const IconFraming::Bounds& bounds) {
    std::vector<Vector3> corners;
    for (int32_t i = 0; i < 8; ++i) {
        corners.emplace_back((i & 1) ? bounds.high.x : bounds.low.x, (i & 2) ? bounds.high.y : bounds.low.y,
                             (i & 4) ? bounds.high.z : bounds.low.z);
    }
    return corners;
}

}  // namespace

// When no vertex is found, the box stays at zero size at the origin.
IconFraming::Bounds IconFraming::MeshBounds(const SceneObject& root) {
    Bounds bounds{Vector3::Zero(), Vector3::Zero()};
    bool empty = true;
    Collect(root, bounds, empty);
    return bounds;
}

IconFraming::View IconFraming::Frame(const Bounds& bounds) {
    const float yaw = Yaw * Mathf::Deg2Rad;
    const float pitch = Pitch * Mathf::Deg2Rad;
    // From the vehicle's front right: its nose points to the right of the picture.
    const Vector3 toCamera(std::sin(yaw) * std::cos(pitch), std::sin(pitch), std::cos(yaw) * std::cos(pitch));
    const Quaternion rotation = Quaternion::LookRotation(-toCamera);
    const Vector3 right = rotation * Vector3::Right();
    const Vector3 up = rotation * Vector3::Up();
    const Vector3 forward = rotation * Vector3::Forward();
    // Half the picture's width at depth 1, less the margin: tan(11°) × 0.92 is about 0.179, so a
    // corner 1 unit off the axis needs a depth of about 5.6.
    const float reach = std::tan(0.5f * FieldOfView * Mathf::Deg2Rad) * (1.0f - Margin);

    const Vector3 centre = (bounds.low + bounds.high) * 0.5f;
    const std::vector<Vector3> corners = Corners(bounds);
    // The box's corners seen along the view; the camera backs off until all fit, then slides sideways and up so
    // that what it shows sits in the middle. A few rounds settle both.
    Vector2 shift = Vector2::Zero();
    float distance = 0.0f;
    for (int32_t round = 0; round < 4; ++round) {
        // Starts again from zero each round, so the camera can also come closer once the shift has
        // centred the box.
        distance = 0.0f;
        for (const Vector3& corner : corners) {
            const Vector3 offset = corner - centre;
            const float x = std::fabs(Vector3::Dot(offset, right) - shift.x);
            const float y = std::fabs(Vector3::Dot(offset, up) - shift.y);
            // A corner's depth is its forward offset plus distance, hence the subtraction. A
            // corner 1 unit to the side and 1 unit nearer the camera than the centre needs about
            // 5.6 + 1 = 6.6.
            distance = std::max(distance, std::max(x, y) / reach - Vector3::Dot(offset, forward));
        }
        Vector2 low(1e9f, 1e9f);
        Vector2 high(-1e9f, -1e9f);
        for (const Vector3& corner : corners) {
            const Vector3 offset = corner - centre;
            const float depth = Vector3::Dot(offset, forward) + distance;
            const Vector2 seen((Vector3::Dot(offset, right) - shift.x) / depth,
                               (Vector3::Dot(offset, up) - shift.y) / depth);
            low = Vector2::Min(low, seen);
            high = Vector2::Max(high, seen);
        }
        // The middle of the seen range is a slope; times distance it becomes world units at the
        // centre's depth. A range from -0.10 to 0.18 at distance 10 shifts by 0.4. Corners lie at
        // other depths, so one round is not exact.
        shift += (low + high) * (0.5f * distance);
    }
    // The shift slides the camera without turning it, so the viewing angle stays as Yaw and Pitch
    // set it.
    const Vector3 position = centre - forward * distance + right * shift.x + up * shift.y;
    return {position, rotation, FieldOfView};
}

// The ellipse lies at the box's lowest height with its axes along world x and z. A box 2 wide and
// 4 long gives half-axes of 0.92 and 1.92. The points run in order round the ring, 7.5° apart, and
// the first is not repeated at the end.
std::vector<Vector3> IconFraming::GroundShadow(const Bounds& bounds) {
    const Vector3 centre = (bounds.low + bounds.high) * 0.5f;
    const float halfWidth = 0.5f * (bounds.high.x - bounds.low.x) * 0.92f;
    const float halfLength = 0.5f * (bounds.high.z - bounds.low.z) * 0.96f;
    std::vector<Vector3> ring;
    constexpr int32_t Steps = 48;
    for (int32_t i = 0; i < Steps; ++i) {
        const float angle = 2.0f * Mathf::Pi * static_cast<float>(i) / static_cast<float>(Steps);
        ring.emplace_back(centre.x + halfWidth * std::cos(angle), bounds.low.y,
                          centre.z + halfLength * std::sin(angle));
    }
    return ring;
}

}  // namespace rw
