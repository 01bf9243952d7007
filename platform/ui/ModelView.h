#pragma once

#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/math/Vector3.h"
#include "platform/ui/Graphic.h"

namespace rw {

// A window in the UI onto a small part of the 3D scene: the objects under `subject`, lit by the scene's light and
// drawn over a clear background into the rectangle, in the UI's order (a panel's card lies under it, widgets later
// in the hierarchy over it). The eye looks along `viewEulerAngles` and stands back just far enough that the
// subject fits the rectangle however it is turned about its own vertical axis, so a model on a turntable neither
// leaves the frame nor pumps in size. While the view is enabled its subject is left out of the world's own view,
// wherever it stands. Headless runs keep it as data.
class ModelView final : public Graphic {
public:
    Ref<Transform> subject;
    // The eye's rotation in world space; (20, 0, 0) looks slightly down on the subject.
    Vector3 viewEulerAngles{20.0f, 0.0f, 0.0f};
    // Vertical, in degrees, within (1, 120); anything else is read as 30.
    float fieldOfView = 30.0f;
    // Room left round the subject, as a fraction of the eye's distance; 0 lets it touch the rectangle's edges.
    float margin = 0.08f;

    float UsableFieldOfView() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace rw
