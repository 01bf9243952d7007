#pragma once

#include <cstddef>
#include <vector>

#include "platform/assets/DataAsset.h"
#include "platform/assets/LazyAssetRef.h"
#include "platform/prefab/Prefab.h"

namespace rw {

template <class T>
struct Reflector;

class Level;

// The level catalogue: the entry at index n is level number n; index 0 holds the test level. A level's file is read
// when the level is first asked for, so starting the game reads none but the one it places.
class Levels : public DataAsset {
public:
    // The template of level `levelID`, or nullptr when the catalogue has no such entry or the entry is not a level.
    // The first question about a level reads its file, and reports it once when it cannot be loaded.
    const Level* GetLevel(int levelID) const;
    const Level* GetTestLevel() const { return GetLevel(0); }
    // The catalogue lists level `levelID`, whether or not its file could be loaded.
    bool Lists(int levelID) const { return levelID >= 0 && static_cast<size_t>(levelID) < listLevel.size(); }
    // The highest-numbered level that did load, and its number in `levelID`; nullptr when none did.
    const Level* LastLoadedLevel(int& levelID) const;
    size_t LevelCount() const { return listLevel.size(); }

private:
    friend struct Reflector<Levels>;
    std::vector<LazyAssetRef<Prefab>> listLevel;
};

}  // namespace rw
