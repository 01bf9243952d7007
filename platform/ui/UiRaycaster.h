#pragma once

#include "platform/math/Vector2.h"

namespace rw {

class Graphic;
class Scene;

// Finds what a touch at a screen point lands on: canvases from the top (see CanvasRegistry), and within a canvas
// the last-drawn graphic first (later siblings, then children over their parent). The first graphic that catches
// touches (see Graphic) wins; what lies beneath it is never reached.
class UiRaycaster {
public:
    UiRaycaster() = delete;

    // nullptr when the point is over no graphic that catches touches (the 3D scene gets the touch).
    static Graphic* Raycast(const Scene& scene, const Vector2& screenPoint);
};

}  // namespace rw
