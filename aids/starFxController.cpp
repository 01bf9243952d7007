/*
 * Activates each listed object once at start, passing over empty entries, and does nothing
 * afterwards.
 */
#include "aids/starFxController.h"

#include "platform/core/SceneObject.h"
#include "platform/reflect/Reflect.h"

namespace rw {

RW_REFLECT(starFxController) {
    Field("starFX", &starFxController::starFX);
}

void starFxController::Start() {
    for (const Ref<SceneObject>& star : starFX) {
        if (star) {
            star->SetActive(true);
        }
    }
}

}  // namespace rw
