/*
 * Prepares a trigger volume at start by setting its tag, its box collider and, for a border
 * volume, its spline.
 */
#include "vehicle/BorderCollider.h"

#include "platform/core/SceneObject.h"
#include "platform/reflect/Reflect.h"

namespace rw {

RW_REFLECT(BorderCollider) {
    Field("spline", &BorderCollider::spline);
    Field("isInBorder", &BorderCollider::isInBorder);
    Field("isMechanism", &BorderCollider::isMechanism);
}

void BorderCollider::Start() {
    gameObject().tag = isMechanism ? "Mechanism" : "BorderCollider";
    if (auto* box = GetComponent<BoxCollider>()) {
        box->SetTrigger(true);
    }
    // A mechanism volume keeps the spline set in its asset; a border volume's is replaced here.
    if (!isMechanism) {
        spline = GetComponentInParent<Spline>();
    }
}

}  // namespace rw
