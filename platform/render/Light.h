#pragma once

#include "platform/core/Component.h"
#include "platform/math/Color.h"

namespace rw {

// A directional light shining along its object's forward (+Z), like the sun: only the rotation matters. The
// renderer takes the first active, enabled one; without one it lights the scene from a fixed afternoon sun.
class Light : public Component {
public:
    Color color{1.0f, 0.96f, 0.9f, 1.0f};
    // Multiplies color; 0 leaves only the ambient light.
    float intensity = 1.0f;
    // The fill from the sky on surfaces facing up; surfaces facing down get a darker, warmer bounce of it.
    Color ambientColor{0.55f, 0.6f, 0.7f, 1.0f};
};

}  // namespace rw
