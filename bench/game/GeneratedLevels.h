#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/json/Json.h"

namespace rw::bench {

// Levels made of the game's own piece prefabs at any size, for measuring how loading and frames grow with the
// pieces on the road. A generated level is one straight road: the start, then bridges, swing bridges, traps and
// coins between straights, in a fixed cycle, then the finish; so its first stretch is the same at every size.
class GeneratedLevels {
public:
    // A level template of exactly `pieces` pieces (at least the start and the finish).
    static Json MakeLevel(size_t pieces, int32_t levelNumber);

    // An assets folder at `folder` that is the game's `assets` but for its level catalogue, whose levels 1, 2, …
    // are generated ones of the given sizes (level 0 stays the test level). False, with why in `error`, when it
    // cannot be written.
    static bool WriteAssets(const std::filesystem::path& assets, const std::filesystem::path& folder,
                            const std::vector<size_t>& sizes, std::string& error);
};

}  // namespace rw::bench
