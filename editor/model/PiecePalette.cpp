/*
 * Flattens the two palette assets into one list of labelled entries: the start piece, then the
 * roads, then the mechanisms, each in its palette's order. Load builds the list once, and Find
 * searches it in that order.
 */
#include "editor/model/PiecePalette.h"

#include <filesystem>

#include "flow/LevelComponents.h"
#include "flow/MechanismComponents.h"
#include "platform/assets/AssetDatabase.h"

namespace rw {

namespace {

// The label is the path's stem, so a file "Straight.json" is labelled "Straight" whatever its
// folder.
PiecePalette::Entry EntryOf(const std::string& path, PiecePalette::Kind kind) {
    return {std::filesystem::path(path).stem().string(), path, kind};
}

}  // namespace

PiecePalette PiecePalette::Load(AssetDatabase& assets) {
    PiecePalette palette;
    if (auto roads = assets.Load<LevelComponents>(RoadPalettePath)) {
        if (!roads->startLevelComponent.path().empty()) {
            palette._entries.push_back(EntryOf(roads->startLevelComponent.path(), Kind::Start));
        }
        for (const auto& piece : roads->listLevelComponents) {
            palette._entries.push_back(EntryOf(piece.path(), Kind::Road));
        }
    }
    if (auto mechanisms = assets.Load<MechanismComponents>(MechanismPalettePath)) {
        for (const auto& piece : mechanisms->listMechanismComponents) {
            palette._entries.push_back(EntryOf(piece.path(), Kind::Mechanism));
        }
    }
    return palette;
}

// Labels need not be unique, as files in different folders can share a stem; the earlier entry
// wins. The pointer refers into this palette's own list, so it must not outlive the palette.
const PiecePalette::Entry* PiecePalette::Find(const std::string& label) const {
    for (const Entry& entry : _entries) {
        if (entry.label == label) {
            return &entry;
        }
    }
    return nullptr;
}

}  // namespace rw
