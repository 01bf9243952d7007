/*
 * Chooses an event's trace text by checking the trigger first; with neither trigger nor spline it
 * is empty.
 */
#include "platform/splines/SplineMoveEventArgs.h"

#include "platform/core/SceneObject.h"
#include "platform/splines/PositionTrigger.h"

namespace rw {

std::string SplineMoveEventArgs::TraceText() const {
    if (trigger != nullptr) {
        return trigger->name;
    }
    return spline != nullptr ? spline->gameObject().Path() : std::string();
}

}  // namespace rw
