/*
 * Checks the palettes in both directions: each listed entry has to load as a piece of the right
 * kind, and each JSON file directly in the pieces folder is traced back to its listing. The
 * fixture loads both palettes anew for each test. The first test goes through them by index, the
 * second compares paths as text.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>

#include "flow/LevelComponent.h"
#include "flow/LevelComponents.h"
#include "flow/MechanismComponent.h"
#include "flow/MechanismComponents.h"
#include "mechanisms/Mechanisms.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/prefab/Prefab.h"
#include "tests/support/LogCapture.h"

namespace rw::test {
namespace {

// The designers' two palettes in assets/palettes, against the pieces in assets/pieces.
class PaletteFilesTest : public ::testing::Test {
protected:
    // A failed assertion here makes the test body be skipped, so the tests use both palettes
    // without checking them again.
    void SetUp() override {
        roads = assets.Load<LevelComponents>("palettes/LevelComponents.json");
        mechanisms = assets.Load<MechanismComponents>("palettes/MechanismComponents.json");
        ASSERT_NE(roads, nullptr);
        ASSERT_NE(mechanisms, nullptr);
    }

    // Declared first, so it exists before SetUp loads anything.
    LogCapture log;
    AssetDatabase assets{std::string(ROADWRIGHT_SOURCE_DIR) + "/assets"};
    std::shared_ptr<const LevelComponents> roads;
    std::shared_ptr<const MechanismComponents> mechanisms;
};

TEST_F(PaletteFilesTest, RoadPiecesCarryTheirJointsAndMechanismPiecesTheirMechanism) {
    ASSERT_NE(roads->StartPiece(), nullptr);
    EXPECT_EQ(roads->startLevelComponent.path(), "pieces/Start.json");
    for (size_t i = 0; i < roads->listLevelComponents.size(); ++i) {
        const LevelComponent* piece = roads->Piece(i);
        ASSERT_NE(piece, nullptr) << roads->listLevelComponents[i].path();
        // Mechanism joints are level components too and would pass the null check above; only the
        // cast tells them apart.
        EXPECT_EQ(dynamic_cast<const MechanismComponent*>(piece), nullptr) << "a mechanism among the road pieces";
    }
    for (size_t i = 0; i < mechanisms->listMechanismComponents.size(); ++i) {
        const Mechanisms* mechanism = mechanisms->Mechanism(i);
        ASSERT_NE(mechanism, nullptr) << mechanisms->listMechanismComponents[i].path();
        EXPECT_NE(mechanism->gameObject().GetComponent<MechanismComponent>(), nullptr)
            << mechanisms->listMechanismComponents[i].path() << " has no joints";
    }
    // An index equal to the size is one past the last entry and has to give null, without logging
    // a line.
    EXPECT_EQ(roads->Piece(roads->listLevelComponents.size()), nullptr);
    EXPECT_EQ(mechanisms->Mechanism(mechanisms->listMechanismComponents.size()), nullptr);
    EXPECT_TRUE(log.Lines().empty());
}

// A piece added to assets/pieces must reach the designers: every file with joints is in exactly one palette.
TEST_F(PaletteFilesTest, EveryPieceWithJointsIsInOnePalette) {
    // A multiset keeps duplicates, so a piece listed in both palettes counts 2 and fails below.
    // The start piece is held outside the list and is added here.
    std::multiset<std::string> listed = {roads->startLevelComponent.path()};
    for (const AssetRef<Prefab>& entry : roads->listLevelComponents) {
        listed.insert(entry.path());
    }
    for (const AssetRef<Prefab>& entry : mechanisms->listMechanismComponents) {
        listed.insert(entry.path());
    }
    size_t pieces = 0;
    for (const auto& file : std::filesystem::directory_iterator(assets.root() / "pieces")) {
        if (file.path().extension() != ".json") {
            continue;
        }
        const std::string path = "pieces/" + file.path().filename().string();
        std::shared_ptr<const Prefab> prefab = assets.Load<Prefab>(path);
        ASSERT_NE(prefab, nullptr) << path;
        if (prefab->RootComponent<LevelComponent>() == nullptr) {
            EXPECT_EQ(listed.count(path), 0u) << path << " is listed but has no joints";
            continue;
        }
        ++pieces;
        EXPECT_EQ(listed.count(path), 1u) << path;
    }
    // Catches entries without a matching file: 12 pieces found against 13 listed leaves one over.
    EXPECT_EQ(pieces, listed.size());
}

}  // namespace
}  // namespace rw::test
