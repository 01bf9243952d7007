/*
 * Framing takes two steps: Measure reduces a hierarchy's mesh vertices to a cylinder in the
 * subject's own space, and Fit finds how far back an eye must stand to see that cylinder. The
 * cylinder covers every turn about the subject's up axis, so the distance does not pulse as the
 * subject spins. Fit does not check for an empty turntable, so Measure's result is to be tested
 * first.
 */
#include "platform/render/ModelFraming.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/assets/Mesh.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/math/Quaternion.h"
#include "platform/render/MeshRenderer.h"

namespace rw {

namespace {

// Points round each rim of the turntable; the rim through them is drawn out so it encloses the true circle.
constexpr int32_t RimPoints = 24;

// Grows `turntable` over this object's meshes, then recurses into its active children; an inactive
// child cuts off its whole branch. `found` is shared by the whole walk.
void Include(const SceneObject& object, const Matrix4x4& worldToSubject, ModelFraming::Turntable& turntable,
             bool& found) {
    for (const auto& owned : object.Components()) {
        const auto* renderer = dynamic_cast<const MeshRenderer*>(owned.get());
        const Mesh* mesh = renderer != nullptr && renderer->isActiveAndEnabled() ? renderer->mesh.Get() : nullptr;
        if (mesh == nullptr || mesh->vertices.empty()) {
            continue;
        }
        // Going through world space and back into the subject's cancels the subject's own
        // placement, so turning or moving it leaves the measurement unchanged.
        const Matrix4x4 toSubject = worldToSubject * object.transform().localToWorldMatrix();
        for (const Vector3& vertex : mesh->vertices) {
            const Vector3 local = toSubject.MultiplyPoint3x4(vertex);
            const float radius = std::sqrt(local.x * local.x + local.z * local.z);
            if (!found) {
                // The first vertex replaces the defaults instead of being merged with them;
                // otherwise a mesh spanning heights 2 to 3 would be measured from 0.
                turntable = {radius, local.y, local.y};
                found = true;
                continue;
            }
            turntable.radius = std::max(turntable.radius, radius);
            turntable.bottom = std::min(turntable.bottom, local.y);
            turntable.top = std::max(turntable.top, local.y);
        }
    }
    for (size_t i = 0; i < object.ChildCount(); ++i) {
        const SceneObject& child = *object.Child(i);
        if (child.activeInHierarchy()) {
            Include(child, worldToSubject, turntable, found);
        }
    }
}

}  // namespace

bool ModelFraming::Measure(const SceneObject& subject, Turntable& turntable) {
    bool found = false;
    if (subject.activeInHierarchy()) {
        Include(subject, subject.transform().worldToLocalMatrix(), turntable, found);
    }
    return found;
}

ModelFraming ModelFraming::Fit(const Turntable& turntable, const Matrix4x4& subjectToWorld,
                               const Vector3& viewEulerAngles, float fieldOfView, float margin, float aspect) {
    const Quaternion rotation = Quaternion::Euler(viewEulerAngles);
    const Vector3 right = rotation * Vector3::Right();
    const Vector3 up = rotation * Vector3::Up();
    const Vector3 forward = rotation * Vector3::Forward();
    // The clamp keeps at least a tenth of the view, so the divisions by halfWidth and halfHeight
    // below stay finite.
    const float room = 1.0f - std::clamp(margin, 0.0f, 0.9f);
    const float halfHeight = std::tan(fieldOfView * 0.5f * std::numbers::pi_v<float> / 180.0f) * room;
    const float halfWidth = halfHeight * std::max(aspect, 0.01f);

    const Vector3 middle =
        subjectToWorld.MultiplyPoint3x4(Vector3(0.0f, (turntable.bottom + turntable.top) * 0.5f, 0.0f));
    // The straight sides between rim points cut inside the circle. Dividing by the cosine of half
    // a step (7.5 degrees) pushes the points out by about 0.9%, so the sides touch the circle
    // instead.
    const float rim = turntable.radius / std::cos(std::numbers::pi_v<float> / RimPoints);
    float distance = 0.0f;
    float reach = 0.0f;
    for (int32_t i = 0; i < RimPoints; ++i) {
        const float angle = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / RimPoints;
        for (const float height : {turntable.bottom, turntable.top}) {
            const Vector3 point =
                subjectToWorld.MultiplyPoint3x4(Vector3(rim * std::cos(angle), height, rim * std::sin(angle)));
            const Vector3 offset = point - middle;
            // Positive depth is beyond the middle, where the view is wider, so such a point needs
            // less distance. With a sideways offset of 2, a halfWidth of 0.5 and a depth of 1, the
            // distance is 2 / 0.5 - 1 = 3.
            const float depth = Vector3::Dot(offset, forward);
            // The eye at `distance` behind the middle sees this point inside the view when both of these hold.
            distance = std::max(distance, std::fabs(Vector3::Dot(offset, right)) / halfWidth - depth);
            distance = std::max(distance, std::fabs(Vector3::Dot(offset, up)) / halfHeight - depth);
            reach = std::max(reach, offset.Magnitude());
        }
    }
    ModelFraming framing;
    framing.forward = forward;
    framing.distance = std::max(distance, 0.01f);
    framing.eye = middle - forward * framing.distance;
    // The planes hug the sphere of radius `reach` round the middle, with 5% to spare, which keeps
    // depth precision. When the eye is inside that sphere the subtraction goes negative, so the
    // near plane stops at 1% of the distance.
    const float nearPlane = std::max(framing.distance - reach * 1.05f, framing.distance * 0.01f);
    const float farPlane = framing.distance + reach * 1.05f + 0.01f;
    // Applied right to left: move the eye to the origin, undo its rotation, negate z, then
    // project.
    framing.viewProjection = Matrix4x4::Perspective(fieldOfView, aspect, nearPlane, farPlane) *
                             Matrix4x4::Scale(Vector3(1.0f, 1.0f, -1.0f)) *
                             Matrix4x4::Rotate(Quaternion::Inverse(rotation)) * Matrix4x4::Translate(-framing.eye);
    return framing;
}

}  // namespace rw
