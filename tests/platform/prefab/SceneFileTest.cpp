/*
 * Checks that loading a scene file puts its root objects into a scene, in file order and with
 * references between roots aimed at the live objects. The good case uses a prepared file and
 * compares the roots, the recorded lifecycle calls and one cross-root reference. The bad case
 * writes a broken file and expects an empty answer, an untouched scene and one message. The call
 * list is static, so SetUp clears it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/assets/AssetDatabase.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/prefab/SceneFile.h"
#include "tests/platform/assets/TestFolder.h"
#include "tests/platform/prefab/TrackComponents.h"
#include "tests/support/EngineGlobals.h"
#include "tests/support/LogCapture.h"

namespace rw {
namespace {

using test::LifecycleProbe;
using test::LogCapture;
using test::ResetEngineGlobals;

class SceneFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetEngineGlobals();
        LifecycleProbe::calls.clear();
    }

    LogCapture log;
    Scene scene;
};

// Main.json: roots Managers (a probe, and a TrackLevel pointing at Track/Spline), Track (probe; Spline: spline,
// probe), UI (probe).
TEST_F(SceneFileTest, RootsEnterInFileOrderAndPointAtEachOther) {
    AssetDatabase assets(test::TestData("prefab"));
    const std::vector<SceneObject*> roots = SceneFile::Load(scene, assets, "scenes/Main.json");
    ASSERT_EQ(roots.size(), 3u);
    ASSERT_EQ(scene.RootCount(), 3u);
    EXPECT_EQ(scene.Root(0)->name, "Managers");
    EXPECT_EQ(scene.Root(2)->name, "UI");
    // Each object is awakened and enabled before the next one, and a root's children come before
    // the next root: spline is listed ahead of ui.
    EXPECT_EQ(LifecycleProbe::calls,
              (std::vector<std::string>{"managers.Awake", "managers.OnEnable", "track.Awake", "track.OnEnable",
                                        "spline.Awake", "spline.OnEnable", "ui.Awake", "ui.OnEnable"}));
    const test::TrackLevel* level = scene.Find("Managers")->GetComponent<test::TrackLevel>();
    EXPECT_EQ(level->firstSpline.Get(), scene.Find("Track/Spline")->GetComponent<test::TrackSpline>())
        << "a reference to another root points at the object in the scene, not in the file's template";
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(SceneFileTest, AFileThatCannotBeUsedLeavesTheSceneEmpty) {
    test::TestFolder folder;
    // The text stops inside the children list, so parsing fails before any object can be made.
    folder.Write("scenes/Broken.json", "{\"name\": \"Main\", \"children\": [");
    AssetDatabase assets(folder.path());
    EXPECT_TRUE(SceneFile::Load(scene, assets, "scenes/Broken.json").empty());
    EXPECT_EQ(scene.RootCount(), 0u);
    ASSERT_EQ(log.Lines().size(), 1u);
    // Just the start is compared, which leaves the column number and the parser's own wording
    // open.
    EXPECT_TRUE(log.Lines()[0].text.starts_with("scenes/Broken.json: not valid JSON (line 1, column"))
        << log.Lines()[0].text;
}

}  // namespace
}  // namespace rw
