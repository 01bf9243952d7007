/*
 * Pins down which levels a save refuses and which it lets through with a note. The tests edit
 * through a DocumentEditor and call SaveAs, where refusals and notes both arrive in the message of
 * the EditResult, or call SaveValidator::Check directly, which keeps problems and warnings in
 * separate lists. A refused save must leave nothing on disk, so the exists checks rely on the
 * target not being in `folder` beforehand. Each test repairs or breaks one thing at a time, so a
 * changed outcome points to that one cause.
 */
#include <gtest/gtest.h>

#include "editor/model/AssetCreation.h"
#include "editor/model/PiecePlacer.h"
#include "editor/model/SaveValidator.h"
#include "flow/Level.h"
#include "flow/LevelComponent.h"
#include "platform/core/Transform.h"
#include "platform/splines/Spline.h"
#include "tests/editor/EditorFixture.h"

namespace rw::test {
namespace {

using SaveValidatorTest = EditorFixture;

// A level the game could not play is not written, and the designer is told why.
TEST_F(SaveValidatorTest, WritesNoLevelTheGameCannotLoad) {
    DocumentEditor editor(AssetCreation::NewLevel(assets, formats, "levels/Level_61.json"));
    const std::filesystem::path file = folder / "Level_61.json";
    const EditResult empty = editor.SaveAs("levels/Level_61.json", file);
    EXPECT_FALSE(empty.ok);
    EXPECT_NE(empty.message.find("firstSpline is not set"), std::string::npos) << empty.message;
    EXPECT_FALSE(std::filesystem::exists(file));

    ASSERT_TRUE(PiecePlacer::Place(editor, "pieces/Start.json").ok);
    // The edit itself is accepted although the text is no number; the ID is judged only when the
    // level is saved.
    ASSERT_TRUE(editor.SetField(*editor.root()->GetComponent<Level>(), "levelID", "sixty-one").ok);
    const EditResult named = editor.SaveAs("levels/Level_61.json", file);
    EXPECT_FALSE(named.ok);
    EXPECT_NE(named.message.find("levelID must be the level's number"), std::string::npos) << named.message;
    EXPECT_FALSE(std::filesystem::exists(file));

    ASSERT_TRUE(editor.SetField(*editor.root()->GetComponent<Level>(), "levelID", "61").ok);
    const EditResult saved = editor.SaveAs("levels/Level_61.json", file);
    ASSERT_TRUE(saved.ok) << saved.message;
    // A road that stops short is saved, with a note.
    EXPECT_NE(saved.message.find("does not end at a finish"), std::string::npos) << saved.message;
    EXPECT_TRUE(std::filesystem::exists(file));
}

// A reference the file could not keep (to an object that is not in the level) stops the save.
TEST_F(SaveValidatorTest, WritesNoFileThatWouldLoseAReference) {
    auto editor = Open("levels/Level_01.json");
    ASSERT_NE(editor, nullptr);
    // `stray` owns the object outside the level and has to live until the edit is undone, because
    // the level's component points at its spline until then.
    auto stray = SceneObject::CreateDetached("Elsewhere");
    auto* spline = stray->AddComponent<Spline>();
    const EditResult set = editor->Change("Point outside", [&] {
        auto* joints = editor->root()->Find("Road_02")->GetComponent<LevelComponent>();
        joints->SetNextSpline(spline);
        return EditResult::Done();
    });
    ASSERT_TRUE(set.ok);
    const std::filesystem::path file = folder / "Level_01.json";
    const EditResult saved = editor->SaveAs("levels/Level_01.json", file);
    EXPECT_FALSE(saved.ok);
    EXPECT_FALSE(std::filesystem::exists(file));
    editor->Undo();
    // With only the reference taken back the same save succeeds, which shows that nothing else
    // stopped the first one.
    EXPECT_TRUE(editor->SaveAs("levels/Level_01.json", file).ok);
}

// The game's own levels are laid joint to joint; a piece moved out of line is pointed out.
TEST_F(SaveValidatorTest, PointsOutPiecesThatDoNotMeet) {
    for (int level = 1; level <= 54; ++level) {
        const std::string path =
            std::string("levels/Level_") + (level < 10 ? "0" : "") + std::to_string(level) + ".json";
        auto editor = Open(path);
        ASSERT_NE(editor, nullptr);
        const SaveValidator::Outcome checked = SaveValidator::Check(editor->document(), path);
        // The streamed text is evaluated only when the expectation fails, so front() is not called
        // on an empty list.
        EXPECT_TRUE(checked.problems.empty()) << path << ": " << checked.problems.front();
        EXPECT_TRUE(checked.warnings.empty()) << path << ": " << checked.warnings.front();
    }
    auto editor = Open("levels/Level_01.json");
    ASSERT_NE(editor, nullptr);
    SceneObject& road = Find(*editor, "Road_07");
    ASSERT_TRUE(editor
                    ->SetLocalPose(road, road.transform().localPosition() + Vector3(0.0f, 0.0f, 2.0f),
                                   road.transform().localEulerAngles(), Vector3::One())
                    .ok);
    const SaveValidator::Outcome checked = SaveValidator::Check(editor->document(), "levels/Level_01.json");
    // Shifting one piece by 2 along Z opens the joints at both its ends, to Bridge_01 before it
    // and to Road_08 after it, hence two warnings. The size is asserted because both entries are
    // indexed below.
    ASSERT_EQ(checked.warnings.size(), 2u);
    // rfind with position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(checked.warnings[0].rfind("'Bridge_01' does not meet 'Road_07': its exit joint is 2.00 away", 0), 0u)
        << checked.warnings[0];
    EXPECT_EQ(checked.warnings[1].rfind("'Road_07' does not meet 'Road_08'", 0), 0u) << checked.warnings[1];
}

}  // namespace
}  // namespace rw::test
