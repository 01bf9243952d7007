/*
 * Lists the view in its scene's ModelViewRegistry while it is enabled, and supplies a usable field
 * of view whatever the field holds.
 */
#include "platform/ui/ModelView.h"

#include <cmath>

#include "platform/core/Scene.h"
#include "platform/reflect/Reflect.h"
#include "platform/ui/ModelViewRegistry.h"

namespace rw {

RW_REFLECT(ModelView) {
    Base<Graphic>();
    Field("subject", &ModelView::subject);
    Field("viewEulerAngles", &ModelView::viewEulerAngles);
    Field("fieldOfView", &ModelView::fieldOfView);
    Field("margin", &ModelView::margin);
}

namespace {
constexpr float DefaultFieldOfView = 30.0f;
}  // namespace

float ModelView::UsableFieldOfView() const {
    // Both bounds are exclusive: 1 and 120 themselves give 30, as do NaN and infinity.
    return std::isfinite(fieldOfView) && fieldOfView > 1.0f && fieldOfView < 120.0f ? fieldOfView : DefaultFieldOfView;
}

void ModelView::OnEnable() {
    scene()->System<ModelViewRegistry>().Add(this);
}

void ModelView::OnDisable() {
    // The lookup may give null, in which case there is no list to leave.
    if (ModelViewRegistry* registry = scene()->FindSystem<ModelViewRegistry>()) {
        registry->Remove(this);
    }
}

}  // namespace rw
