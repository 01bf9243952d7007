#pragma once

#include "platform/math/Vector3.h"

namespace rw {

// Where the world pass's fog has swallowed everything. The mesh shader fades a surface into the sky's own colour
// from `start` metres to `end`; past the end a surface shows exactly the sky that would be drawn behind it, so a mesh
// lying wholly past it can be left out of the view and the sky drawn there instead (on a CPU rasterizer a level's
// far props are a quarter to half of the triangles on screen). Shadows still come from such meshes: the shadow pass
// does not ask.
class FogReach {
public:
    FogReach(float start, float end);

    // The distance from the eye at which the fog is complete, as the shader reckons it.
    float completeAt() const { return _complete; }
    // True when every point of the sphere lies where the fog is complete.
    bool Hides(const Vector3& eye, const Vector3& centre, float radius) const;

private:
    float _complete;
};

}  // namespace rw
