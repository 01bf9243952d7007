/*
 * Copies the world positions of the first two child objects at start; moving the markers later
 * does not change them.
 */
#include "aids/IOPosition.h"

#include <string>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/reflect/Reflect.h"

namespace rw {

RW_REFLECT(IOPosition) {
    Field("inPosition", &IOPosition::inPosition).NotSaved();
    Field("outPosition", &IOPosition::outPosition).NotSaved();
}

void IOPosition::Start() {
    // With fewer than two children neither marker is read, and both positions keep the values they
    // had.
    if (gameObject().ChildCount() < 2) {
        Log::Error("IOPosition on '" + gameObject().Path() +
                   "' needs two child objects, its entry and its exit marker, in that order.");
        return;
    }
    inPosition = gameObject().Child(0)->transform().position();
    outPosition = gameObject().Child(1)->transform().position();
}

}  // namespace rw
