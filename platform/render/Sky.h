#pragma once

#include "platform/core/Component.h"
#include "platform/math/Color.h"

namespace rw {

// The sky over a scene: the gradient behind everything and the colour the distance fades into. The renderer takes
// the first active, enabled one; without one it keeps its own default sky.
class Sky : public Component {
public:
    // At the top of the screen and at the horizon (display colours).
    Color skyTop{0.40f, 0.66f, 0.93f, 1.0f};
    Color skyHorizon{0.98f, 0.91f, 0.82f, 1.0f};
};

}  // namespace rw
