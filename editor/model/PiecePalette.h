#pragma once

#include <string>
#include <vector>

namespace rw {

class AssetDatabase;

// The pieces designers build roads from: the road palette (its start piece first) and the mechanism palette, as
// the palettes in palettes/ list them.
class PiecePalette {
public:
    enum class Kind : int32_t { Start = 0, Road = 1, Mechanism = 2 };
    struct Entry {
        // The piece's file name without its extension: "Straight", "MovableBridge".
        std::string label;
        std::string assetPath;
        Kind kind = Kind::Road;
    };

    static constexpr const char* RoadPalettePath = "palettes/LevelComponents.json";
    static constexpr const char* MechanismPalettePath = "palettes/MechanismComponents.json";

    // Reads both palettes; a palette that cannot be loaded is left out (the database reports it).
    static PiecePalette Load(AssetDatabase& assets);

    const std::vector<Entry>& entries() const { return _entries; }
    // The first entry with that label, or nullptr.
    const Entry* Find(const std::string& label) const;

private:
    std::vector<Entry> _entries;
};

}  // namespace rw
