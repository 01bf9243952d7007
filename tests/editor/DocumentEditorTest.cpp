/*
 * Drives the editor's document model on real asset files and judges most edits by the document's
 * text before and after. Edits go through DocumentEditor, whose EditResult says whether they were
 * accepted; an accepted one must be undoable, and a refused one must leave both text and history
 * alone. Saves go to the fixture's folder, so the files under the asset root stay as they are and
 * serve as the reference. The last test needs no document: it checks how MechanismPaint maps one
 * material path to another.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>

#include "editor/model/MechanismPaint.h"
#include "editor/model/PiecePlacer.h"
#include "flow/LevelComponent.h"
#include "mechanisms/MovableBridgeMechanism.h"
#include "platform/core/Transform.h"
#include "platform/render/MeshRenderer.h"
#include "tests/editor/EditorFixture.h"

namespace rw::test {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps line endings untranslated, so the comparison is truly byte for byte. A file
// that cannot be opened reads as an empty string, not as an error, which is why the callers assert
// that the save succeeded first.
std::string FileText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

using DocumentEditorTest = EditorFixture;

// Opened and saved without a change, every kind of file the editor opens comes back byte for byte.
TEST_F(DocumentEditorTest, SavesAnUntouchedFileAsItWas) {
    for (const char* path : {"levels/Level_01.json", "pieces/Curve90Right.json", "palettes/MechanismComponents.json",
                             "levels/Levels.json", "vehicles/Vehicle_3.json"}) {
        auto editor = Open(path);
        ASSERT_NE(editor, nullptr) << path;
        const fs::path copy = folder / fs::path(path).filename();
        // The first argument is the asset's path, the second the file to write, so the original
        // stays on disk to be compared with.
        const EditResult saved = editor->SaveAs(path, copy);
        ASSERT_TRUE(saved.ok) << path << ": " << saved.message;
        EXPECT_EQ(FileText(copy), FileText(assets.root() / path)) << path;
        EXPECT_FALSE(editor->document().dirty());
    }
}

TEST_F(DocumentEditorTest, AnEditedLevelReadsBackAsEdited) {
    auto editor = Open("levels/Level_01.json");
    ASSERT_NE(editor, nullptr);
    auto& bridge = ComponentAt<MovableBridgeMechanism>(*editor, "Bridge_01");
    ASSERT_TRUE(editor->SetField(bridge, "mechanismColor", "Yellow").ok);
    ASSERT_TRUE(editor->SetField(bridge, "isOpen", false).ok);
    ASSERT_TRUE(editor->Rename(Find(*editor, "Road_02"), "Approach").ok);
    const fs::path file = folder / "Level_01.json";
    ASSERT_TRUE(editor->SaveAs("levels/Level_01.json", file).ok);

    // A second database over the same root keeps assets already loaded by the first from answering
    // for the file. The last argument of Open makes it read the saved copy under the level's own
    // asset path.
    AssetDatabase fresh(assets.root());
    std::string error;
    auto document = EditorDocument::Open(fresh, formats, "levels/Level_01.json", error, file);
    ASSERT_NE(document, nullptr) << error;
    EXPECT_TRUE(document->loadWarnings().empty()) << document->loadWarnings();
    DocumentEditor reopened(std::move(document));
    auto& again = ComponentAt<MovableBridgeMechanism>(reopened, "Bridge_01");
    EXPECT_EQ(again.mechanismColor, Mechanisms::MechanismColor::Yellow);
    EXPECT_FALSE(again.isOpen);
    EXPECT_NE(reopened.root()->Find("Approach"), nullptr);
    // The new colour repainted the leaves.
    for (const char* deck : {"Bridge_01/Leaf0/Deck", "Bridge_01/Leaf1/Deck"}) {
        EXPECT_EQ(ComponentAt<MeshRenderer>(reopened, deck).material.path(), "materials/Mechanism_Yellow.json");
    }
    // The checks above look only at what was edited; comparing the whole text also catches
    // anything else lost or added on the way through the file.
    EXPECT_EQ(Text(reopened), Text(*editor));
    // The leaves lie as the flag now says, in the file too.
    EXPECT_NEAR(again.rotationPart[1]->localEulerAngles().x, 0.0f, 1e-3f);
}

// One edit for UndoTest. The functions take the editor and look their objects up when called,
// because the cases are built before any document is open.
struct UndoCase {
    const char* name;
    std::function<EditResult(DocumentEditor&)> edit;
    // Run before the edit, and kept.
    std::function<void(DocumentEditor&)> prepare = nullptr;
};

// GoogleTest finds this overload by argument lookup and prints the name in its reports in place of
// the struct's raw bytes.
void PrintTo(const UndoCase& value, std::ostream* out) {
    *out << value.name;
}

class UndoTest : public EditorFixture, public ::testing::WithParamInterface<UndoCase> {};

// Each kind of edit changes the file; undo gives back exactly the text before it, redo exactly the text after.
TEST_P(UndoTest, UndoAndRedoGiveBackEachSide) {
    auto editor = Open("levels/Level_01.json");
    ASSERT_NE(editor, nullptr);
    if (GetParam().prepare) {
        GetParam().prepare(*editor);
    }
    // A prepare step leaves an entry of its own in the history. For "reparent", which first
    // creates Coins, this is 1, and undoing the edit must still leave something to undo; for the
    // cases without a prepare it is 0, and a single Undo must empty the history.
    const size_t earlier = editor->history().canUndo() ? 1 : 0;
    const std::string before = Text(*editor);
    const EditResult result = GetParam().edit(*editor);
    ASSERT_TRUE(result.ok) << result.message;
    const std::string after = Text(*editor);
    // An edit that reports success but changes nothing would let the undo and redo comparisons
    // below pass without proving anything.
    ASSERT_NE(after, before);
    EXPECT_TRUE(editor->document().dirty());

    ASSERT_TRUE(editor->Undo());
    EXPECT_EQ(Text(*editor), before);
    EXPECT_EQ(editor->history().canUndo(), earlier == 1);
    ASSERT_TRUE(editor->Redo());
    EXPECT_EQ(Text(*editor), after);
    EXPECT_FALSE(editor->history().canRedo());
}

// The path must name an object of the open document, since the result of Find is dereferenced
// directly. "Coins" meets this only because the "reparent" case creates it in its prepare step.
SceneObject& At(DocumentEditor& editor, const char* path) {
    return *editor.root()->Find(path);
}

// The last argument names each test after its case, so the names must be unique and hold only
// characters GoogleTest accepts in a test name, hence "addChild" without a space.
INSTANTIATE_TEST_SUITE_P(
    EveryKindOfEdit, UndoTest,
    ::testing::Values(
        UndoCase{"rename", [](DocumentEditor& e) { return e.Rename(At(e, "Road_04"), "Middle"); }},
        UndoCase{"reorder", [](DocumentEditor& e) { return e.MoveToSiblingIndex(At(e, "Road_04"), 0); }},
        UndoCase{"reparent", [](DocumentEditor& e) { return e.Reparent(At(e, "Coin_01"), At(e, "Coins")); },
                 [](DocumentEditor& e) { e.CreateChild(*e.root(), "Coins"); }},
        UndoCase{"duplicate", [](DocumentEditor& e) { return e.Duplicate(At(e, "Road_04")); }},
        UndoCase{"delete", [](DocumentEditor& e) { return e.Delete(At(e, "Bridge_01")); }},
        UndoCase{"addChild", [](DocumentEditor& e) { return e.CreateChild(*e.root(), "Marker"); }},
        UndoCase{"deactivate", [](DocumentEditor& e) { return e.SetActive(At(e, "Coin_01"), false); }},
        UndoCase{
            "move",
            [](DocumentEditor& e) {
                // Position, rotation and scale go in with one call, so one Undo has to bring all
                // three back together.
                return e.SetLocalPose(At(e, "Coin_01"), {1.0f, 2.0f, 3.0f}, {0.0f, 45.0f, 0.0f}, {1.0f, 1.0f, 1.0f});
            }},
        UndoCase{"field",
                 [](DocumentEditor& e) {
                     return e.SetField(*At(e, "Bridge_01").GetComponent<MovableBridgeMechanism>(), "isOpen", false);
                 }},
        UndoCase{"placePiece",
                 [](DocumentEditor& e) {
                     // Place is given only the piece's path, so the road to build on is passed
                     // through the selection, which must be set first. Select and Place together
                     // must count as one step: a single Undo has to restore the text and leave the
                     // history empty.
                     e.Select(&At(e, "Road_05"));
                     return PiecePlacer::Place(e, "pieces/Straight.json");
                 }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DocumentEditorTest, UndoesADataAssetField) {
    auto editor = Open("vehicles/Vehicle_3.json");
    ASSERT_NE(editor, nullptr);
    const EditResult set = editor->SetAssetField("vehicleName", "Renamed");
    ASSERT_TRUE(set.ok) << set.message;
    const fs::path file = folder / "Vehicle_3.json";
    // Saving between the edit and the Undo must not clear the history. The undone document is then
    // written over the same file, which must match the original again.
    ASSERT_TRUE(editor->SaveAs("vehicles/Vehicle_3.json", file).ok);
    EXPECT_NE(FileText(file).find("\"Renamed\""), std::string::npos);
    ASSERT_TRUE(editor->Undo());
    ASSERT_TRUE(editor->SaveAs("vehicles/Vehicle_3.json", file).ok);
    EXPECT_EQ(FileText(file), FileText(assets.root() / "vehicles/Vehicle_3.json"));
}

// The inside of a placed piece belongs to the piece's file: a level keeps only field changes of it.
TEST_F(DocumentEditorTest, RefusesStructuralEditsInsideAPlacedPiece) {
    auto editor = Open("levels/Level_01.json");
    ASSERT_NE(editor, nullptr);
    const std::string before = Text(*editor);
    SceneObject& inner = Find(*editor, "Bridge_01/Leaf0");
    // All six edits run, left to right, while this list is built and before the first result is
    // checked, so each refusal must leave the inner object usable for the next call. Reparent is
    // tried in the other direction: an object from outside may not be moved into the piece either.
    for (const EditResult& refused :
         {editor->Rename(inner, "Other"), editor->Delete(inner), editor->Duplicate(inner),
          editor->CreateChild(inner, "New"), editor->Reparent(Find(*editor, "Coin_01"), inner),
          editor->MoveToSiblingIndex(inner, 0)}) {
        EXPECT_FALSE(refused.ok);
        EXPECT_NE(refused.message.find("Bridge_01"), std::string::npos) << refused.message;
    }
    // These two are refused for other reasons: the root cannot be deleted, and a name cannot hold
    // a slash, because Find uses it to separate the levels of a path and "a/b" would read as a
    // child b of a.
    EXPECT_FALSE(editor->Delete(*editor->root()).ok);
    EXPECT_FALSE(editor->Rename(Find(*editor, "Road_02"), "a/b").ok);
    // One comparison covers all eight refusals. They must add no undo step either, or the user
    // would press undo and see nothing happen.
    EXPECT_EQ(Text(*editor), before);
    EXPECT_FALSE(editor->history().canUndo());
}

TEST_F(DocumentEditorTest, RefusesAValueTheFieldDoesNotTake) {
    auto editor = Open("levels/Level_01.json");
    ASSERT_NE(editor, nullptr);
    const std::string before = Text(*editor);
    auto& bridge = ComponentAt<MovableBridgeMechanism>(*editor, "Bridge_01");
    // Enum values are set by name, and an unknown name is refused instead of falling back to some
    // colour. The message must repeat the rejected value.
    const EditResult wrong = editor->SetField(bridge, "mechanismColor", "Purple");
    EXPECT_FALSE(wrong.ok);
    EXPECT_NE(wrong.message.find("Purple"), std::string::npos) << wrong.message;
    EXPECT_FALSE(editor->SetField(ComponentAt<MovableBridgeMechanism>(*editor, "Bridge_01"), "noSuchField", 1).ok);
    EXPECT_EQ(Text(*editor), before);
    EXPECT_FALSE(editor->history().canUndo());
}

TEST_F(DocumentEditorTest, KeepsTheSelectionThroughUndo) {
    auto editor = Open("levels/Level_01.json");
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(editor->Duplicate(Find(*editor, "Road_04")).ok);
    ASSERT_NE(editor->selected(), nullptr);
    EXPECT_EQ(editor->selected()->name, "Road_04_01");
    // Duplicate selects the copy it makes. Undo removes that copy, so the selection must become
    // null and not point at an object that is gone; Redo must select the copy again. The test asks
    // for the selection anew after each step and keeps no pointer across them.
    editor->Undo();
    EXPECT_EQ(editor->selected(), nullptr);
    editor->Redo();
    ASSERT_NE(editor->selected(), nullptr);
    EXPECT_EQ(editor->selected()->name, "Road_04_01");
    // The copy of a placed piece is a placement of its own, saved as one.
    EXPECT_NE(editor->prefab()->InstanceAt(*editor->selected()), nullptr);
    EXPECT_NE(Text(*editor).find("\"name\": \"Road_04_01\""), std::string::npos);
}

TEST(MechanismPaintTest, RecoloursOnlyMaterialsNamedAfterAColour) {
    struct Case {
        const char* path;
        const char* color;
        const char* wanted;
    };
    // Only the colour at the end of the file name is swapped and the rest is kept, so Lift_Yellow
    // with Red becomes Lift_Red, not Mechanism_Red. Road.json names no colour and Coin_Red.json
    // lies outside materials/, so neither gives a recoloured path.
    for (const Case& c :
         {Case{"materials/Mechanism_Red.json", "Blue", "materials/Mechanism_Blue.json"},
          Case{"materials/Lift_Yellow.json", "Red", "materials/Lift_Red.json"}, Case{"materials/Road.json", "Red", ""},
          Case{"materials/Cars_Red.json", "Blue", "materials/Cars_Blue.json"},
          Case{"sprites/Coin_Red.json", "Blue", ""}, Case{"", "Red", ""}}) {
        EXPECT_EQ(MechanismPaint::Recoloured(c.path, c.color), c.wanted) << c.path;
    }
}

}  // namespace
}  // namespace rw::test
