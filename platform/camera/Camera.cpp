/*
 * Turns a camera's lens fields and its object's position and rotation into matrices, screen rays
 * and screen points, and picks the scene's main camera. The projection, ray and screen-point
 * methods start from a checked copy of the lens made by UsableLens, since the public fields can
 * change between calls. ViewPlanePoint holds the mapping from pixels to camera space:
 * ScreenPointToRay uses it directly, and WorldToScreenPoint divides by its result for the
 * top-right corner, so the two must keep sharing it.
 */
#include "platform/camera/Camera.h"

#include <cmath>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/math/Mathf.h"
#include "platform/physics/PhysicsText.h"
#include "platform/reflect/Reflect.h"

namespace rw {

RW_REFLECT(Camera) {
    Field("fieldOfView", &Camera::fieldOfView);
    Field("nearClipPlane", &Camera::nearClipPlane);
    Field("farClipPlane", &Camera::farClipPlane);
    Field("orthographic", &Camera::orthographic);
    Field("orthographicSize", &Camera::orthographicSize);
}

namespace {

constexpr float DefaultFieldOfView = 60.0f;
constexpr float DefaultNearClipPlane = 0.3f;
constexpr float DefaultFarClipPlane = 1000.0f;
constexpr float DefaultOrthographicSize = 5.0f;
// Points closer to the camera plane than this are projected as if this far, so nothing divides by zero.
constexpr float MinimumDepth = 1e-6f;

// Both sides must be finite and positive, because both are used as divisors.
bool Usable(const Vector2& screenSize) {
    return std::isfinite(screenSize.x) && std::isfinite(screenSize.y) && screenSize.x > 0.0f && screenSize.y > 0.0f;
}

}  // namespace

float Camera::Aspect(const Vector2& screenSize) {
    return Usable(screenSize) ? screenSize.x / screenSize.y : 1.0f;
}

// The tests have the form !(a > b) so that NaN, which makes such comparisons false, is caught too.
// Only the copy is corrected; the fields keep their values.
Camera::Lens Camera::UsableLens() const {
    Lens lens{fieldOfView, nearClipPlane, farClipPlane, orthographicSize};
    std::string problem;
    if (!(lens.fieldOfView > 0.0f && lens.fieldOfView < 180.0f)) {
        problem += " fieldOfView " + physics_text::Number(fieldOfView);
        lens.fieldOfView = DefaultFieldOfView;
    }
    if (!(lens.nearClipPlane > 0.0f) || !std::isfinite(lens.nearClipPlane)) {
        problem += " nearClipPlane " + physics_text::Number(nearClipPlane);
        lens.nearClipPlane = DefaultNearClipPlane;
    }
    // Must follow the near plane's check, as it compares with the corrected value. With near 2000
    // and far 1000, far becomes 2000 + 1000 = 3000; a plain 1000 would still lie in front of the
    // near plane.
    if (!(lens.farClipPlane > lens.nearClipPlane) || !std::isfinite(lens.farClipPlane)) {
        problem += " farClipPlane " + physics_text::Number(farClipPlane);
        lens.farClipPlane = lens.nearClipPlane + DefaultFarClipPlane;
    }
    if (orthographic && (!(lens.orthographicSize > 0.0f) || !std::isfinite(lens.orthographicSize))) {
        problem += " orthographicSize " + physics_text::Number(orthographicSize);
        lens.orthographicSize = DefaultOrthographicSize;
    }
    // Logs only on the change from usable to unusable. A second field going wrong meanwhile adds
    // no message; once the whole lens is usable again, the next mistake is reported.
    if (!problem.empty() && !_reportedBadLens) {
        Log::Error("Camera on '" + gameObject().Path() + "': unusable" + problem + "; using the defaults instead.");
    }
    _reportedBadLens = !problem.empty();
    return lens;
}

Matrix4x4 Camera::ViewMatrix() const {
    const Transform& eye = transform();
    // The right-hand matrix acts first: the eye is moved to the origin, then the world is turned
    // back. In the other order the offset would be applied along the wrong axes.
    return Matrix4x4::Rotate(Quaternion::Inverse(eye.rotation())) * Matrix4x4::Translate(-eye.position());
}

Matrix4x4 Camera::ProjectionMatrix(float aspect) const {
    const Lens lens = UsableLens();
    if (!(aspect > 0.0f) || !std::isfinite(aspect)) {
        aspect = 1.0f;
    }
    if (orthographic) {
        const float halfHeight = lens.orthographicSize;
        const float halfWidth = halfHeight * aspect;
        return Matrix4x4::Ortho(-halfWidth, halfWidth, -halfHeight, halfHeight, lens.nearClipPlane, lens.farClipPlane);
    }
    return Matrix4x4::Perspective(lens.fieldOfView, aspect, lens.nearClipPlane, lens.farClipPlane);
}

Matrix4x4 Camera::ViewProjectionMatrix(float aspect) const {
    // Read from right to left: a point 5 units ahead has z = 5 after the view matrix and -5 after
    // the scale, the side the projection expects.
    return ProjectionMatrix(aspect) * Matrix4x4::Scale(Vector3(1.0f, 1.0f, -1.0f)) * ViewMatrix();
}

Vector2 Camera::ViewPlanePoint(const Vector2& screenPoint, const Vector2& screenSize, const Lens& lens) const {
    const float aspect = Aspect(screenSize);
    // Pixels become -1 to 1 from the centre, so the size must already be usable. For the corner
    // (800, 600) of an 800 x 600 screen this is (1, 1); a 60 degree field of view gives a half
    // height of tan 30 = 0.577, and the result is (0.770, 0.577).
    const Vector2 fromCentre(2.0f * screenPoint.x / screenSize.x - 1.0f, 2.0f * screenPoint.y / screenSize.y - 1.0f);
    const float halfHeight = orthographic ? lens.orthographicSize : std::tan(0.5f * lens.fieldOfView * Mathf::Deg2Rad);
    return Vector2(fromCentre.x * halfHeight * aspect, fromCentre.y * halfHeight);
}

Ray Camera::ScreenPointToRay(const Vector2& screenPoint, const Vector2& screenSize) const {
    const Lens lens = UsableLens();
    Vector2 point = screenPoint;
    Vector2 size = screenSize;
    if (!Usable(screenSize)) {
        Log::Error("Camera.ScreenPointToRay on '" + gameObject().Path() + "': the screen size (" +
                   physics_text::Number(screenSize.x) + ", " + physics_text::Number(screenSize.y) +
                   ") is not usable; casting through the middle.");
        // The middle of a 1 x 1 screen maps to (0, 0), which is straight ahead.
        point = Vector2(0.5f, 0.5f);
        size = Vector2::One();
    }
    const Vector2 onPlane = ViewPlanePoint(point, size, lens);
    const Transform& eye = transform();
    const Quaternion rotation = eye.rotation();
    if (orthographic) {
        // Orthographic rays are parallel: the pixel moves the origin, not the direction.
        const Vector3 origin(onPlane.x, onPlane.y, lens.nearClipPlane);
        return Ray(eye.position() + rotation * origin, rotation * Vector3::Forward());
    }
    // Because z is 1, multiplying by the near distance lands on the near plane: x = 0.770 and near
    // 0.3 start the ray 0.231 to the right and 0.3 ahead.
    const Vector3 direction(onPlane.x, onPlane.y, 1.0f);
    return Ray(eye.position() + rotation * (direction * lens.nearClipPlane), rotation * direction);
}

Vector3 Camera::WorldToScreenPoint(const Vector3& worldPoint, const Vector2& screenSize) const {
    const Lens lens = UsableLens();
    const Vector2 size = Usable(screenSize) ? screenSize : Vector2::One();
    const Transform& eye = transform();
    const Vector3 local = Quaternion::Inverse(eye.rotation()) * (worldPoint - eye.position());
    const Vector2 corner = ViewPlanePoint(size, size, lens);  // the top-right corner: the view's half extents
    float depth = local.z;
    // The sign is kept so that a point just behind the camera is not treated as in front.
    if (!orthographic && std::fabs(depth) < MinimumDepth) {
        depth = depth < 0.0f ? -MinimumDepth : MinimumDepth;
    }
    // A perspective view widens with depth. With the 800 x 600 example, a point 1 right and 5
    // ahead gives 1 / (5 * 0.770) = 0.26, so pixel x is about 504.
    const float scale = orthographic ? 1.0f : depth;
    const Vector2 fromCentre(local.x / (scale * corner.x), local.y / (scale * corner.y));
    return Vector3((fromCentre.x + 1.0f) * 0.5f * size.x, (fromCentre.y + 1.0f) * 0.5f * size.y, local.z);
}

Camera* Camera::main() {
    Scene* scene = Scene::Active();
    if (scene == nullptr) {
        return nullptr;
    }
    Camera* firstEnabled = nullptr;
    for (Camera* camera : scene->FindObjectsOfType<Camera>()) {
        if (!camera->isActiveAndEnabled()) {
            continue;
        }
        if (camera->gameObject().CompareTag("MainCamera")) {
            return camera;
        }
        // Only remembered, since a tagged camera may still follow in the list.
        if (firstEnabled == nullptr) {
            firstEnabled = camera;
        }
    }
    return firstEnabled;
}

}  // namespace rw
