#pragma once

#include <string>

#include "editor/model/EditResult.h"

namespace rw {

class DocumentEditor;
class LevelComponent;
class SceneObject;

// Places a palette piece in an open level as one undoable edit, snapped to the road: the new piece's entry joint
// lands on the exit joint of the piece it follows, turned to the road's heading there, and the two are chained
// (the one before names the new piece's spline as its nextSpline; the new one takes over whatever came after, and
// the rest of the road moves along so that it starts at the new piece's exit; pickups stay where they are).
// The piece it follows is the selected piece, else the last piece of the road from the level's first spline; the
// first piece of an empty level stands at the origin and becomes the level's first spline. The new piece is
// selected, so placing again goes on from it.
class PiecePlacer {
public:
    static EditResult Place(DocumentEditor& editor, const std::string& pieceAssetPath);

    // The piece that a placement now would follow, or nullptr (an empty level).
    static SceneObject* Anchor(const DocumentEditor& editor);
    // "Road", "Bridge", "Swing", "Lift", "Trap", "Turntable": how a placed piece's name starts.
    static std::string NamePrefix(const SceneObject& piece);
};

}  // namespace rw
