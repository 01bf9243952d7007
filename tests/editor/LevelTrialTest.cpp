#include <gtest/gtest.h>

#include "editor/model/AssetCreation.h"
#include "editor/model/LevelTrial.h"
#include "editor/model/PiecePlacer.h"
#include "mechanisms/Curve90Mechanism.h"
#include "mechanisms/MovableBridgeMechanism.h"
#include "tests/editor/EditorFixture.h"

namespace rw::test {
namespace {

class LevelTrialTest : public EditorFixture {
protected:
    std::unique_ptr<DocumentEditor> Build(const std::string& path, const std::vector<std::string>& pieces) {
        auto editor = std::make_unique<DocumentEditor>(AssetCreation::NewLevel(assets, formats, path));
        for (const std::string& piece : pieces) {
            const EditResult placed = PiecePlacer::Place(*editor, "pieces/" + piece + ".json");
            EXPECT_TRUE(placed.ok) << piece << ": " << placed.message;
        }
        return editor;
    }
    LevelTrial::Answer Try(DocumentEditor& editor, const std::string& name) {
        const std::filesystem::path file = folder / (name + ".json");
        const EditResult saved = editor.SaveAs("levels/" + name + ".json", file);
        EXPECT_TRUE(saved.ok) << saved.message;
        return LevelTrial::Ask(std::filesystem::path(ROADWRIGHT_BINARY_DIR) / "roadwright", file, folder / name, 40);
    }
};

// A level built from the palettes in the editor's model, saved, and played by the game headless: the autoplayer
// lowers the red bridge and finishes; left alone, the car waits in front of the raised bridge.
TEST_F(LevelTrialTest, ABridgeLevelIsFinishedByTheAutoplayerAndWaitsWhenLeftAlone) {
    auto editor = Build("levels/Level_62.json", {"Start", "Straight", "MovableBridge", "Straight", "Finish"});
    auto& bridge = ComponentAt<MovableBridgeMechanism>(*editor, "Bridge_01");
    ASSERT_TRUE(editor->SetField(bridge, "mechanismColor", "Red").ok);
    const LevelTrial::Answer answer = Try(*editor, "Level_62");
    EXPECT_TRUE(answer.completes) << answer.autoplayLine;
    EXPECT_EQ(answer.idle, LevelTrial::Idle::Waits) << LevelTrial::Describe(answer);
    EXPECT_NE(LevelTrial::Describe(answer).find("The autoplayer completes it"), std::string::npos);
}

// A turntable turned off the road: the autoplayer turns it back in time; doing nothing drives the car off.
TEST_F(LevelTrialTest, ATurnedCurveFailsWhenLeftAlone) {
    auto editor =
        Build("levels/Level_63.json", {"Start", "Straight", "Straight", "Curve90Right", "Straight", "Finish"});
    for (int turn = 0; turn < 2; ++turn) {
        auto& curve = ComponentAt<Curve90Mechanism>(*editor, "Turntable_01");
        ASSERT_TRUE(editor->SetField(curve, "mechanismColor", "Blue").ok);
        ASSERT_TRUE(editor->SetField(ComponentAt<Curve90Mechanism>(*editor, "Turntable_01"), "rotate90", true).ok);
    }
    const LevelTrial::Answer answer = Try(*editor, "Level_63");
    EXPECT_TRUE(answer.completes) << answer.autoplayLine;
    EXPECT_EQ(answer.idle, LevelTrial::Idle::Fails) << LevelTrial::Describe(answer);
}

}  // namespace
}  // namespace rw::test
