#pragma once

#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/SceneSystem.h"

namespace rw {

class Canvas;

// The enabled canvases of one scene (each canvas adds itself while enabled), and the order they are drawn and
// touched in. Hit-testing and the renderer both read that order from here.
class CanvasRegistry final : public SceneSystem {
public:
    void Add(Canvas* canvas);
    void Remove(Canvas* canvas);

    // Enabled root canvases, bottom first: by sortingOrder, then by their place in the scene's hierarchy.
    // Only canvases on objects active in the hierarchy; a nested canvas is part of its root's tree, not listed.
    std::vector<Canvas*> DrawOrder() const;

private:
    std::vector<Ref<Canvas>> _canvases;
};

}  // namespace rw
