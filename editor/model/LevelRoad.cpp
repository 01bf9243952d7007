/*
 * Finds the pieces of a level in driving order by following splines: each spline is matched to the
 * piece that owns it, and that piece names the next spline. The order thus comes from the
 * connections, not from the order of the root's children.
 */
#include "editor/model/LevelRoad.h"

#include <algorithm>
#include <set>

#include "flow/Level.h"
#include "flow/LevelComponent.h"
#include "platform/core/SceneObject.h"
#include "platform/splines/Spline.h"

namespace rw {

namespace {

// `driven` is taken by value, so a caller can seed it with splines to count as already passed. The
// walk ends at a missing next spline, at one that no piece under `root` owns, or at one already
// driven, which keeps a looped road from running forever.
std::vector<SceneObject*> Walk(const SceneObject& root, const Spline* from, std::set<const Spline*> driven) {
    const std::vector<LevelComponent*> pieces = root.GetComponentsInChildren<LevelComponent>(true);
    std::vector<SceneObject*> road;
    for (const Spline* spline = from; spline != nullptr && driven.insert(spline).second;) {
        const auto owner = std::find_if(pieces.begin(), pieces.end(),
                                        [spline](const LevelComponent* piece) { return piece->GetSpline() == spline; });
        if (owner == pieces.end()) {
            break;
        }
        road.push_back(&(*owner)->gameObject());
        spline = (*owner)->GetNextSpline();
    }
    return road;
}

}  // namespace

std::vector<SceneObject*> LevelRoad::Pieces(const SceneObject& root) {
    const Level* level = root.GetComponent<Level>();
    // Without a Level component the walk has no start, and the road is empty.
    return Walk(root, level != nullptr ? level->GetFirstSpline() : nullptr, {});
}

SceneObject* LevelRoad::End(const SceneObject& root) {
    const std::vector<SceneObject*> road = Pieces(root);
    return road.empty() ? nullptr : road.back();
}

std::vector<SceneObject*> LevelRoad::After(const SceneObject& piece, const SceneObject& root) {
    const LevelComponent* joints = piece.GetComponent<LevelComponent>();
    if (joints == nullptr) {
        return {};
    }
    // The piece's own spline counts as driven, so a road that loops back ends before listing the
    // piece itself.
    return Walk(root, joints->GetNextSpline(), {joints->GetSpline()});
}

}  // namespace rw
