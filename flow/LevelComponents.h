#pragma once

#include <cstddef>
#include <vector>

#include "platform/assets/AssetRef.h"
#include "platform/assets/DataAsset.h"
#include "platform/prefab/Prefab.h"

namespace rw {

class LevelComponent;

// The designers' palette of road pieces: the piece a track begins with and the pieces that follow it. Each entry
// is a piece template whose root carries its LevelComponent.
class LevelComponents : public DataAsset {
public:
    AssetRef<Prefab> startLevelComponent;
    std::vector<AssetRef<Prefab>> listLevelComponents;

    // The start piece's LevelComponent; nullptr when the entry is empty or its root has none.
    const LevelComponent* StartPiece() const;
    // The LevelComponent of entry `index`; nullptr past the end, for an empty entry or a root without one.
    const LevelComponent* Piece(size_t index) const;
};

}  // namespace rw
