/*
 * Checks that a level JSON file in the temporary folder can stand in for a saved level. Two tests
 * hand files to the world of the already loaded main scene, one accepted and three refused. The
 * last runs the game with command line options on such a file and judges it by exit code and
 * output.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/GameWorld.h"
#include "flow/Level.h"
#include "flow/LevelManager.h"
#include "tests/app/MainSceneFixture.h"
#include "tests/support/ProgramRun.h"

namespace rw::test {
namespace {

namespace fs = std::filesystem;

// A level file outside the assets folder, as the editor saves one to try it.
class LevelFileTest : public MainSceneFixture {
protected:
    // The unnamed stream closes at the end of its statement, so the text is on disk before the
    // path is returned.
    fs::path WriteFile(const std::string& name, const std::string& text) {
        const fs::path file = fs::path(::testing::TempDir()) / name;
        std::ofstream(file) << text;
        return file;
    }
    fs::path CopyOfLevel(const std::string& level, const std::string& name) {
        const fs::path file = fs::path(::testing::TempDir()) / name;
        // A copy left in the temporary folder by an earlier run would make copy_file throw without
        // the overwrite option.
        fs::copy_file(world.assets().root() / "levels" / level, file, fs::copy_options::overwrite_existing);
        return file;
    }
};

TEST_F(LevelFileTest, BecomesLevelOneOfTheLevelManager) {
    const fs::path file = CopyOfLevel("Level_05.json", "Tried.json");
    std::string error;
    ASSERT_TRUE(world.UseLevelFile(file, error)) << error;
    auto* manager = scene().FindObjectOfType<LevelManager>(true);
    ASSERT_NE(manager, nullptr);
    ASSERT_TRUE(manager->levelSO);
    const Level* level = manager->levelSO->GetLevel(1);
    ASSERT_NE(level, nullptr);
    // The slot and the ID are separate: Level_05.json is found as level 1 and still carries its
    // own ID "5".
    EXPECT_EQ(level->levelID, "5");
    EXPECT_NE(level->GetFirstSpline(), nullptr);
}

TEST_F(LevelFileTest, RefusesWhatIsNotALevel) {
    struct Case {
        const char* name;
        const char* text;
        const char* says;
    };
    for (const Case& wanted : {Case{"NoLevel.json", R"({"name": "Thing"})", "is not a level"},
                               Case{"Broken.json", "{not json", "cannot be loaded"}}) {
        std::string error;
        EXPECT_FALSE(world.UseLevelFile(WriteFile(wanted.name, wanted.text), error)) << wanted.name;
        EXPECT_NE(error.find(wanted.says), std::string::npos) << error;
    }
    // No test here writes Missing.json, and only the refusal is checked, not its wording.
    std::string error;
    EXPECT_FALSE(world.UseLevelFile(fs::path(::testing::TempDir()) / "Missing.json", error));
}

TEST_F(LevelFileTest, TheAutoplayerFinishesTheFileInsteadOfTheSavedLevel) {
    const fs::path file = CopyOfLevel("Level_03.json", "Bridge.json");
    const fs::path data = fs::path(::testing::TempDir()) / "level-file-data";
    // The options travel as one string, so the paths are quoted in case they hold spaces.
    const ProgramRun run = RunGame("--headless --reset-progress --data-dir '" + data.string() + "' --level-file '" +
                                   file.string() + "' --autoplay --levels 1");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("level 1: complete"), std::string::npos) << run.output;
}

}  // namespace
}  // namespace rw::test
