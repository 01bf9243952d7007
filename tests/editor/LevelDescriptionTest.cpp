#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <vector>

#include "editor/model/LevelAssembler.h"
#include "editor/model/LevelDescriptionFile.h"
#include "editor/model/LevelTrial.h"
#include "mechanisms/Mechanisms.h"
#include "tests/editor/EditorFixture.h"
#include "tests/support/FileContents.h"

namespace rw::test {
namespace {

std::vector<std::string> Lines(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

// A campaign level's description copied into the test's own src/ folder, opened as the editor opens it: the
// assembler's level file and the saved description land there, never in the assets folder.
class LevelDescriptionTest : public EditorFixture {
protected:
    std::unique_ptr<DocumentEditor> OpenDescription(const std::string& name) {
        std::filesystem::create_directories(folder / "src");
        description = folder / "src" / (name + ".txt");
        original = std::filesystem::path(ROADWRIGHT_SOURCE_DIR) / "assets" / "levels" / "src" / (name + ".txt");
        std::filesystem::copy_file(original, description);
        const LevelAssembler assembler(ROADWRIGHT_SOURCE_DIR,
                                       std::filesystem::path(ROADWRIGHT_BINARY_DIR) / "tools" / "apply_designer_edit");
        std::string error;
        std::unique_ptr<EditorDocument> document =
            LevelDescriptionFile::Open(assets, formats, description, assembler, folder / "work", error);
        EXPECT_NE(document, nullptr) << error;
        return document ? std::make_unique<DocumentEditor>(std::move(document)) : nullptr;
    }
    // The lines of the saved description that differ from the campaign's, as "N: was -> now".
    std::vector<std::string> ChangedLines() const {
        const std::vector<std::string> before = Lines(original);
        const std::vector<std::string> after = Lines(description);
        std::vector<std::string> changed;
        for (size_t i = 0; i < std::max(before.size(), after.size()); ++i) {
            const std::string was = i < before.size() ? before[i] : "";
            const std::string now = i < after.size() ? after[i] : "";
            if (was != now) {
                changed.push_back(std::to_string(i + 1) + ": " + was + " -> " + now);
            }
        }
        return changed;
    }

    std::filesystem::path description;
    std::filesystem::path original;
};

// Saved untouched, a description comes back as it was: every kind of piece, the mechanisms' colours and states,
// turned turntables, lifts that go anyway, coins and keys along straights, curves and backward roads, a fork.
TEST_F(LevelDescriptionTest, AnUntouchedLevelSavesItsDescriptionAsItWas) {
    for (const char* name : {"Level_08", "Level_10", "Level_17", "Level_22", "Level_30"}) {
        SCOPED_TRACE(name);
        std::filesystem::remove_all(folder);
        auto editor = OpenDescription(name);
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->document().assetPath(), std::string("levels/") + name + ".json");
        const EditResult saved = editor->Save();
        ASSERT_TRUE(saved.ok) << saved.message;
        EXPECT_EQ(ChangedLines(), std::vector<std::string>{});
        EXPECT_TRUE(std::filesystem::exists(folder / (std::string(name) + ".json")));
    }
}

// An edit through the inspector changes exactly its piece's line; the level assembled from the saved description
// loads, and the autoplayer still finishes it.
TEST_F(LevelDescriptionTest, AnInspectorEditChangesOnlyItsLineAndTheLevelStillPlays) {
    struct Case {
        const char* level;
        const char* piece;
        const char* field;
        Json value;
        std::string changed;
    };
    const std::vector<Case> cases = {
        {"Level_01", "Bridge_01", "mechanismColor", "Blue", "9: bridge red raised -> bridge blue raised"},
        {"Level_06", "Trap_01", "isOpen", false, "13: trap red up -> trap red down"},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.level);
        std::filesystem::remove_all(folder);
        auto editor = OpenDescription(each.level);
        ASSERT_NE(editor, nullptr);
        auto& mechanism = ComponentAt<Mechanisms>(*editor, each.piece);
        ASSERT_TRUE(editor->SetField(mechanism, each.field, each.value).ok);
        const EditResult saved = editor->Save();
        ASSERT_TRUE(saved.ok) << saved.message;
        EXPECT_EQ(ChangedLines(), std::vector<std::string>{each.changed});
        EXPECT_FALSE(editor->document().dirty());
        const std::filesystem::path level = folder / (std::string(each.level) + ".json");
        EXPECT_EQ(editor->document().file(), level);
        const LevelTrial::Answer answer =
            LevelTrial::Ask(std::filesystem::path(ROADWRIGHT_BINARY_DIR) / "roadwright", level, folder / "trial", 60);
        EXPECT_TRUE(answer.completes) << answer.autoplayLine;
    }
}

// What the format cannot say is refused by name, and neither the description nor the level file is touched.
TEST_F(LevelDescriptionTest, WhatADescriptionCannotSayIsRefusedByName) {
    auto editor = OpenDescription("Level_01");
    ASSERT_NE(editor, nullptr);
    const EditResult saved = editor->Save();
    ASSERT_TRUE(saved.ok) << saved.message;
    EXPECT_NE(saved.message.find("props placed or moved by hand are not kept"), std::string::npos) << saved.message;
    const std::filesystem::path level = folder / "Level_01.json";
    std::filesystem::remove(level);

    ASSERT_TRUE(editor->CreateChild(*editor->root(), "Marker").ok);
    SceneObject& coin = Find(*editor, "Coin_01");
    ASSERT_TRUE(editor->SetLocalPose(coin, Vector3(40.0f, 0.0f, 0.0f), Vector3(), Vector3(1.0f, 1.0f, 1.0f)).ok);
    auto& bridge = ComponentAt<Mechanisms>(*editor, "Bridge_01");
    ASSERT_TRUE(editor->SetField(bridge, "mechanismColor", "None").ok);
    // Moved by hand off the end of the road before it, and turned on its place: the assembler would put both back.
    SceneObject& moved = Find(*editor, "Road_09");
    const Vector3 at = moved.transform().localPosition();
    ASSERT_TRUE(editor
                    ->SetLocalPose(moved, at + Vector3(0.5f, 0.0f, 0.0f), moved.transform().localEulerAngles(),
                                   Vector3(1.0f, 1.0f, 1.0f))
                    .ok);
    SceneObject& turned = Find(*editor, "Road_11");
    ASSERT_TRUE(editor
                    ->SetLocalPose(turned, turned.transform().localPosition(),
                                   turned.transform().localEulerAngles() + Vector3(0.0f, 5.0f, 0.0f),
                                   Vector3(1.0f, 1.0f, 1.0f))
                    .ok);

    const EditResult refused = editor->Save();
    EXPECT_FALSE(refused.ok);
    for (const char* named : {"Marker", "Coin_01", "Bridge_01: no colour", "Road_09: not on the exit of Road_08",
                              "Road_10: not on the exit of Road_09", "Road_12: not on the exit of Road_11"}) {
        EXPECT_NE(refused.message.find(named), std::string::npos) << refused.message;
    }
    EXPECT_EQ(ChangedLines(), std::vector<std::string>{});
    EXPECT_FALSE(std::filesystem::exists(level));
    EXPECT_TRUE(editor->document().dirty());
}

// Saved as a copy elsewhere, the level is that copy from then on: a later Save writes the copy, never the copy's
// edits into the description it came from or that description's level.
TEST_F(LevelDescriptionTest, AfterSaveAsElsewhereSaveWritesTheCopyAndLeavesTheDescription) {
    auto editor = OpenDescription("Level_08");
    ASSERT_NE(editor, nullptr);
    std::filesystem::create_directories(folder / "copies");
    const std::filesystem::path copy = folder / "copies" / "Level_08.json";
    const EditResult savedAs = editor->SaveAs("levels/Level_08.json", copy);
    ASSERT_TRUE(savedAs.ok) << savedAs.message;
    EXPECT_NE(savedAs.message.find("Level_08.txt is not saved with it"), std::string::npos) << savedAs.message;
    ASSERT_TRUE(editor->CreateChild(*editor->root(), "Marker").ok);

    const EditResult saved = editor->Save();
    ASSERT_TRUE(saved.ok) << saved.message;
    EXPECT_EQ(editor->document().file(), copy);
    EXPECT_NE(ReadBytes(copy).find("Marker"), std::string::npos);
    EXPECT_EQ(ChangedLines(), std::vector<std::string>{});
    EXPECT_FALSE(std::filesystem::exists(folder / "Level_08.json"));
}

// A description the assembler refuses does not open, and says why with the file and line.
TEST_F(LevelDescriptionTest, ABrokenDescriptionDoesNotOpenAndSaysWhere) {
    std::filesystem::create_directories(folder / "src");
    const std::filesystem::path broken = folder / "src" / "Level_70.txt";
    std::ofstream(broken) << "level 70\nstart\nbridge purple raised\nfinish\n";
    const LevelAssembler assembler(ROADWRIGHT_SOURCE_DIR,
                                   std::filesystem::path(ROADWRIGHT_BINARY_DIR) / "tools" / "apply_designer_edit");
    std::string error;
    EXPECT_EQ(LevelDescriptionFile::Open(assets, formats, broken, assembler, folder / "work", error), nullptr);
    EXPECT_NE(error.find("Level_70.txt:3:"), std::string::npos) << error;
    EXPECT_NE(error.find("purple"), std::string::npos) << error;
}

}  // namespace
}  // namespace rw::test
