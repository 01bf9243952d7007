#pragma once

#include "platform/core/SceneObject.h"

namespace rw {

class Graphic;
class RectTransform;

// What a walk over the UI needs from one object, found in a single pass over its components: hit tests and the draw
// list visit every shown widget, so looking each kind up on its own would dominate.
struct UiParts {
    const RectTransform* rectTransform = nullptr;
    // The first graphic on the object.
    Graphic* graphic = nullptr;
    // A disabled canvas hides the object and everything below it.
    bool disabledCanvas = false;
    bool hasGroup = false;

    explicit UiParts(const SceneObject& object);
};

}  // namespace rw
