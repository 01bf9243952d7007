#pragma once

#include "platform/math/Vector3.h"

namespace rw {

class SceneObject;

// Where a piece's road meets its neighbours: a point (the joint vertex, in world space) and the heading of the
// road there (degrees about the vertical axis, 0 along +Z, 90 along +X).
struct Joint {
    Vector3 point;
    float heading = 0.0f;
};

// Reads a piece's joints in the pose the car meets it in. A copy of the piece runs for a moment in a scene of its
// own and each mechanism is worked until it lets the car pass, as a player would before the car gets there: a
// turntable stands at its passing heading, a swing deck is laid along the road, a lift waits at its floor to take
// the car on and stands at its passing floor to let it off. The piece itself is not touched.
class PassingPose {
public:
    // `piece` is a road or mechanism piece (its root carries a LevelComponent) of a template; false when it has
    // none or no spline.
    static bool Entry(const SceneObject& piece, Joint& joint);
    static bool Exit(const SceneObject& piece, Joint& joint);

    // The heading of a direction, in [0, 360).
    static float HeadingOf(const Vector3& direction);
};

}  // namespace rw
