#pragma once

#include <vector>

namespace rw {

class SceneObject;

// The road of a level being edited: the pieces reached by following nextSpline links, in driving order. A walk
// stops at a spline no piece of the level owns and at a link back to a spline already driven.
class LevelRoad {
public:
    LevelRoad() = delete;

    // From the level's first spline.
    static std::vector<SceneObject*> Pieces(const SceneObject& root);
    // The road's last piece; nullptr for a level without one.
    static SceneObject* End(const SceneObject& root);
    // The pieces after `piece` (a piece of the level), not counting it again should the road come back to it.
    static std::vector<SceneObject*> After(const SceneObject& piece, const SceneObject& root);
};

}  // namespace rw
