/*
 * Checks that the designer step of components is run over prefab trees and files, and that its
 * results are saved. A small component sets its scale from a flag and records its label when
 * OnValidate runs, so a test can see both the order of the steps and the pose they leave. The
 * fixture applies the edit to a file by path and compares the result code, the file's text and the
 * error string. The recorded calls are static and shared by the tests, so SetUp clears them first.
 */
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "platform/assets/AssetDatabase.h"
#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/prefab/DesignerEdit.h"
#include "platform/prefab/Prefab.h"
#include "platform/reflect/Reflect.h"
#include "tests/platform/assets/TestFolder.h"
#include "tests/support/LogCapture.h"

namespace rw::test {

// Stands in for a mechanism whose designer step poses a part as a flag says (a barrier raised or sunk), and notes
// when its step ran.
class RaisedPart : public Component {
public:
    std::string label;
    bool raised = false;
    static inline std::vector<std::string> calls;

protected:
    void OnValidate() override {
        calls.push_back(label);
        // The pose depends on the flag alone: raised gives a y scale of 2, sunk gives 0. Running
        // the step again sets the same values, which is what lets a second run report Unchanged.
        transform().SetLocalScale(Vector3(1.0f, raised ? 2.0f : 0.0f, 1.0f));
    }
};

}  // namespace rw::test

namespace rw {

// These strings are the keys the JSON texts below use, in components and in the "field" of an
// override, so renaming one here means changing those texts too.
RW_REFLECT(test::RaisedPart) {
    Field("label", &test::RaisedPart::label);
    Field("raised", &test::RaisedPart::raised);
}

namespace test {
namespace {

// Written as PrefabWriter lays it out, pose and flag agreeing.
constexpr const char* CanonicalBarrier = R"({
  "name": "Barrier",
  "transform": {"localScale": [1.0, 2.0, 1.0]},
  "components": [
    {"type": "RaisedPart", "label": "barrier", "raised": true}
  ]
}
)";

class DesignerEditTest : public ::testing::Test {
protected:
    void SetUp() override { RaisedPart::calls.clear(); }

    // A new AssetDatabase for each call makes the run start from the files on disk, not from
    // something an earlier run loaded. The error is cleared first so that its text belongs to this
    // call.
    DesignerEdit::Result Run(const std::string& path) {
        AssetDatabase assets(folder.path());
        error.clear();
        return DesignerEdit::ApplyToFile(assets, path, &error);
    }
    std::shared_ptr<const Prefab> Load(const std::string& path) {
        AssetDatabase assets(folder.path());
        return assets.Load<Prefab>(path);
    }

    LogCapture log;
    TestFolder folder;
    std::string error;
};

TEST_F(DesignerEditTest, EveryComponentOfTheTreeInTheOrderACopyCreatesThem) {
    auto root = SceneObject::CreateDetached("Root");
    // Labels are set after AddComponent, so a step that ran while adding would record an empty
    // label and fail the comparison below.
    root->AddComponent<RaisedPart>()->label = "root.first";
    root->AddComponent<RaisedPart>()->label = "root.second";
    SceneObject* hidden = root->CreateChild("Hidden");
    // Being inactive must not keep an object or the children below it out of the edit.
    hidden->SetActive(false);
    hidden->AddComponent<RaisedPart>()->label = "hidden";
    hidden->CreateChild("Below")->AddComponent<RaisedPart>()->label = "hidden/below";
    root->CreateChild("Last")->AddComponent<RaisedPart>()->label = "last";

    DesignerEdit::Apply(*root);
    EXPECT_EQ(RaisedPart::calls,
              (std::vector<std::string>{"root.first", "root.second", "hidden", "hidden/below", "last"}));
}

TEST_F(DesignerEditTest, AStalePoseIsRewrittenAndASecondRunChangesNothing) {
    // The flag says raised but the y scale is 0. The step turns it into 2, and saving also lays
    // the text out anew, so the file must match the canonical text exactly.
    folder.Write("Barrier.json",
                 R"({"name": "Barrier", "transform": {"localScale": [1, 0, 1]},
                     "components": [{"type": "RaisedPart", "label": "barrier", "raised": true}]})");
    EXPECT_EQ(Run("Barrier.json"), DesignerEdit::Result::Written) << error;
    EXPECT_EQ(folder.Read("Barrier.json"), CanonicalBarrier);
    EXPECT_EQ(Run("Barrier.json"), DesignerEdit::Result::Unchanged) << error;
    EXPECT_EQ(folder.Read("Barrier.json"), CanonicalBarrier);
    EXPECT_TRUE(log.Texts(Log::Level::Error).empty()) << log.Texts(Log::Level::Error).front();
}

// A level that changes a flag of a placed piece gets the pose that goes with it, and the piece file stays as it
// was.
TEST_F(DesignerEditTest, APlacedPieceIsSavedWithThePoseItsFlagsDescribe) {
    folder.Write("Barrier.json", CanonicalBarrier);
    // The barrier file has raised true and a y scale of 2. The override turns the flag off for
    // this placement, so its pose must become 0 and be saved in the level.
    folder.Write("Level.json", R"({"name": "Level", "children": [
        {"prefab": "Barrier.json", "name": "Barrier_01",
         "overrides": [{"path": "", "component": "RaisedPart", "field": "raised", "value": false}]}]})");
    EXPECT_EQ(Run("Level.json"), DesignerEdit::Result::Written) << error;
    EXPECT_EQ(folder.Read("Barrier.json"), CanonicalBarrier);

    std::shared_ptr<const Prefab> level = Load("Level.json");
    ASSERT_NE(level, nullptr);
    const SceneObject* placed = level->root().Child(0);
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(placed->transform().localScale(), Vector3(1.0f, 0.0f, 1.0f));
    EXPECT_EQ(Run("Level.json"), DesignerEdit::Result::Unchanged) << error;
}

struct BrokenCase {
    const char* name;
    const char* path;
    // Left out: no such file.
    const char* text;
};

// GoogleTest finds this by its name and argument types and prints the case's name in failure
// messages.
void PrintTo(const BrokenCase& value, std::ostream* out) {
    *out << value.name;
}

const BrokenCase BrokenFiles[] = {
    {"notJson", "Broken.json", "{\"name\": \"Broken\", "},
    // Saving would drop the component the reader left out.
    {"unknownComponent", "Broken.json", R"({"name": "Broken", "components": [{"type": "NoSuchComponent"}]})"},
    // The placement would survive a save, but the piece's own designer step cannot run.
    {"missingPiece", "Broken.json", R"({"name": "Broken", "children": [{"prefab": "Gone.json", "name": "A"}]})"},
    {"missingFile", "Gone.json", nullptr},
    {"outsideTheAssets", "../Broken.json", nullptr},
};

class DesignerEditBrokenFileTest : public DesignerEditTest, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(DesignerEditBrokenFileTest, IsReportedByNameAndLeftAlone) {
    // With a null text nothing is written, and the run meets a path with no file behind it.
    if (GetParam().text != nullptr) {
        folder.Write(GetParam().path, GetParam().text);
    }
    EXPECT_EQ(Run(GetParam().path), DesignerEdit::Result::Failed);
    EXPECT_NE(error.find(GetParam().path), std::string::npos) << error;
    if (GetParam().text != nullptr) {
        EXPECT_EQ(folder.Read(GetParam().path), GetParam().text);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, DesignerEditBrokenFileTest, ::testing::ValuesIn(BrokenFiles),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace test
}  // namespace rw
