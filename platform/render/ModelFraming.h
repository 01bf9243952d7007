#pragma once

#include "platform/math/Matrix4x4.h"
#include "platform/math/Vector3.h"

namespace rw {

class ModelView;
class SceneObject;

// Where a model view's eye stands: far enough back along its view direction that the subject, swept round its own
// vertical axis, fits the view with the margin to spare. Worked out on the CPU from the meshes' vertices, so it is
// the same with or without a window.
struct ModelFraming {
    // The subject as it can turn: a cylinder about its local up axis (x = z = 0) from `bottom` to `top`, `radius`
    // wide, all in the subject's own units.
    struct Turntable {
        float radius = 0.0f;
        float bottom = 0.0f;
        float top = 0.0f;
    };

    Matrix4x4 viewProjection;
    Vector3 eye;
    Vector3 forward;
    // The eye's distance from the middle of the turntable.
    float distance = 0.0f;

    // The turntable of every active, enabled mesh renderer at or below `subject`; false when there is none.
    static bool Measure(const SceneObject& subject, Turntable& turntable);
    // The framing of `turntable`, placed by `subjectToWorld`, for a view of `aspect` (width over height).
    static ModelFraming Fit(const Turntable& turntable, const Matrix4x4& subjectToWorld, const Vector3& viewEulerAngles,
                            float fieldOfView, float margin, float aspect);
};

}  // namespace rw
