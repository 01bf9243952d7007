/*
 * Builds level templates of a chosen size from a fixed cycle of pieces and writes them into a
 * folder that otherwise links to the game's assets. MakeLevel lays the pieces along z and joins
 * each road piece to the next one by name. WriteAssets clears the folder, links the assets, writes
 * one file per size and finishes with the catalogue that lists them. The same sizes and assets
 * give the same levels, as nothing is random.
 */
#include "bench/game/GeneratedLevels.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <system_error>

namespace rw::bench {

namespace {

struct PieceKind {
    const char* prefab;
    // Along the road; a coin stands on the road already laid and takes none.
    float length;
    // The joint component that names the next piece's spline; none for a pickup.
    const char* joint;
};

constexpr PieceKind Start{"pieces/Start.json", 10.0f, "LevelComponent"};
constexpr PieceKind Finish{"pieces/Finish.json", 20.0f, "LevelComponent"};
// One round is 94 long, the sum of the lengths. The order matters for the coin, which is placed on
// the road piece just before it.
constexpr std::array<PieceKind, 7> Cycle{{
    {"pieces/Straight.json", 20.0f, "LevelComponent"},
    {"pieces/Coin.json", 0.0f, nullptr},
    {"pieces/MovableBridge.json", 12.0f, "MechanismComponent"},
    {"pieces/Straight.json", 20.0f, "LevelComponent"},
    {"pieces/SwingBridge.json", 12.0f, "MechanismComponent"},
    {"pieces/Straight.json", 20.0f, "LevelComponent"},
    {"pieces/Trap.json", 10.0f, "MechanismComponent"},
}};

// The index makes the name unique within a level, which the spline references depend on: index 7
// gives "Piece_00007". Larger indexes than five digits simply make it longer, and the buffer has
// room for any size_t.
std::string PieceName(size_t index) {
    char name[32];
    std::snprintf(name, sizeof name, "Piece_%05zu", index);
    return name;
}

// Refers to a piece by name, so it can point to one that comes later in the level.
Json SplineRef(size_t index) {
    return Json{{"ref", PieceName(index) + "/Road"}, {"component", "Spline"}};
}

}  // namespace

Json GeneratedLevels::MakeLevel(size_t pieces, int32_t levelNumber) {
    // Raising the size to 2 leaves room for start and finish. With 10 pieces the loop below adds
    // 8: a full cycle of 7 and the first straight of the next.
    pieces = std::max<size_t>(pieces, 2);
    std::vector<PieceKind> kinds{Start};
    for (size_t index = 1; index + 1 < pieces; ++index) {
        kinds.push_back(Cycle[(index - 1) % Cycle.size()]);
    }
    kinds.push_back(Finish);

    Json children = Json::array();
    float z = 0.0f;
    float lastRoadZ = 0.0f;
    size_t previousRoad = 0;
    bool hasPreviousRoad = false;
    for (size_t index = 0; index < kinds.size(); ++index) {
        const PieceKind& kind = kinds[index];
        // The start lies at 0 and is 10 long, so the first straight lies at 10 and ends at 30. The
        // coin after it goes to (10 + 30) / 2 = 20, and the bridge that follows starts at 30.
        Json piece{{"prefab", kind.prefab}, {"name", PieceName(index)}};
        // A coin goes halfway along the straight before it.
        const float at = kind.joint != nullptr ? z : (lastRoadZ + z) / 2.0f;
        piece["transform"] = Json{{"localPosition", Json::array({0.0f, 0.0f, at})}};
        children.push_back(std::move(piece));
        // A coin leaves the position and the previous road untouched, so the road is joined
        // straight past it.
        if (kind.joint == nullptr) {
            continue;
        }
        // The link is written into the earlier piece once the next road piece is known. Piece 1
        // gets the spline of piece 3, since piece 2 is a coin. The finish, being last, gets no
        // link.
        if (hasPreviousRoad) {
            children[previousRoad]["overrides"] = Json::array({Json{{"path", ""},
                                                                    {"component", kinds[previousRoad].joint},
                                                                    {"field", "nextSpline"},
                                                                    {"value", SplineRef(index)}}});
        }
        previousRoad = index;
        hasPreviousRoad = true;
        lastRoadZ = z;
        z += kind.length;
    }
    const Json level{{"type", "Level"}, {"levelID", std::to_string(levelNumber)}, {"firstSpline", SplineRef(0)}};
    return Json{{"name", "Level_Generated_" + std::to_string(levelNumber)},
                {"components", Json::array({level})},
                {"children", std::move(children)}};
}

bool GeneratedLevels::WriteAssets(const std::filesystem::path& assets, const std::filesystem::path& folder,
                                  const std::vector<size_t>& sizes, std::string& error) {
    std::error_code failure;
    // Whatever the output folder held is deleted. Links left by an earlier run are removed as
    // links, so the assets they point to stay.
    std::filesystem::remove_all(folder, failure);
    std::filesystem::create_directories(folder / "levels", failure);
    if (failure) {
        error = "cannot make " + (folder / "levels").string() + ": " + failure.message();
        return false;
    }
    for (const auto& entry : std::filesystem::directory_iterator(assets)) {
        // The levels folder must be a real one: through a link to it, the files written below
        // would land in the game's own assets.
        if (entry.path().filename() != "levels") {
            // A relative link target would be looked up from the folder the link is in, so the
            // path is made absolute.
            std::filesystem::create_directory_symlink(std::filesystem::absolute(entry.path()),
                                                      folder / entry.path().filename(), failure);
        }
    }
    std::filesystem::create_symlink(std::filesystem::absolute(assets / "levels" / "Level_Test.json"),
                                    folder / "levels" / "Level_Test.json", failure);
    if (failure) {
        error = "cannot link the game's assets into " + folder.string() + ": " + failure.message();
        return false;
    }
    // A level's number is its place in this list, so the test level goes first to take 0 and the
    // generated ones follow from 1.
    Json list = Json::array({Json{{"asset", "levels/Level_Test.json"}}});
    for (size_t index = 0; index < sizes.size(); ++index) {
        const int32_t number = static_cast<int32_t>(index) + 1;
        const std::string file = "levels/Level_Generated_" + std::to_string(number) + ".json";
        if (!WriteTextFile(folder / file, ToPrettyText(MakeLevel(sizes[index], number)), &error)) {
            return false;
        }
        list.push_back(Json{{"asset", file}});
    }
    const Json catalogue{{"type", "Levels"}, {"listLevel", std::move(list)}};
    // Written last, so the catalogue appears only after all the level files it names.
    return WriteTextFile(folder / "levels" / "Levels.json", ToPrettyText(catalogue), &error);
}

}  // namespace rw::bench
