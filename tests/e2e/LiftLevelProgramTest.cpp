/*
 * Starts the built game headless through a command line and judges it from outside, by its exit
 * code, its printed output and the JSON trace it writes. SetUp prepares a scratch folder, Run
 * completes the command and starts the program, and TraceRecords and Events turn the trace into
 * lists for the assertions. The trace has to be read after Run returns, and only the scenario test
 * asks for one; the autoplay test goes by the printed lines alone.
 */
#include <gtest/gtest.h>

#include "tests/support/ProgramRun.h"
#include "tests/support/TraceFile.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "platform/json/Json.h"

namespace rw {
namespace {

using test::ProgramRun;

// The real program playing the shipped levels: a scenario that plays the lift level through the buttons, and the
// autoplayer playing from the first level on. Each run gets a fresh data folder.
class LiftLevelProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Process id and test name together keep test processes that run side by side out of each
        // other's folders.
        folder =
            std::filesystem::temp_directory_path() / ("roadwright-lift-" + std::to_string(::getpid()) + "-" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A killed run can leave its folder behind and process ids come round again, so old
        // content goes first; a missing folder is no error here.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        trace = folder / "trace.jsonl";
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    // Adds the data folder to every command, so saved state stays inside the scratch folder; a
    // caller that wants a trace passes --trace itself.
    ProgramRun Run(const std::string& arguments) const {
        const std::string command = std::string(ROADWRIGHT_BINARY_DIR) + "/roadwright --headless " + arguments +
                                    " --data-dir " + (folder / "data").string();
        return test::RunProgram(command);
    }
    std::vector<Json> TraceRecords() const { return test::ReadTraceRecords(trace); }
    // Keeps trace order and repeats, which the ordered search and the counts below rely on;
    // records without an "event" key are skipped.
    static std::vector<std::string> Events(const std::vector<Json>& records) {
        std::vector<std::string> events;
        for (const Json& record : records) {
            if (record.contains("event")) {
                events.push_back(record["event"].get<std::string>());
            }
        }
        return events;
    }

    std::filesystem::path folder;
    std::filesystem::path trace;
};

TEST_F(LiftLevelProgramTest, TheLiftLevelIsPlayedToTheFinishThroughTheColourButtons) {
    const ProgramRun run = Run(std::string("--scenario ") + ROADWRIGHT_SOURCE_DIR +
                               "/tests/data/scenarios/lift-level.json --trace " + trace.string());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::vector<Json> records = TraceRecords();
    ASSERT_FALSE(records.empty());

    // The car waits on each lift until its button is pressed, and drives off when that lift has arrived.
    const std::vector<std::string> wanted = {"LevelManager.OnLevelStart",          "PositionTrigger.OnPassed",
                                             "GamePanel.OnYellowButtonClicked",    "Mechanisms.OnMechanismStateChanged",
                                             "PositionTrigger.OnPassed",           "GamePanel.OnBlueButtonClicked",
                                             "Mechanisms.OnMechanismStateChanged", "LevelManager.OnLevelComplete"};
    const std::vector<std::string> events = Events(records);
    auto at = events.begin();
    // Each search starts just past the previous match, so other events may lie in between, but the
    // second PositionTrigger.OnPassed must be a later raise than the first.
    for (const std::string& event : wanted) {
        at = std::find(at, events.end(), event);
        // Has to stop the test here, as stepping past the end iterator is undefined.
        ASSERT_NE(at, events.end()) << event << " missing or out of order";
        ++at;
    }
    // The ordered search tolerates extra events, so a second completion or a stray failure shows
    // up only in these counts.
    EXPECT_EQ(std::count(events.begin(), events.end(), "LevelManager.OnLevelComplete"), 1);
    EXPECT_EQ(std::count(events.begin(), events.end(), "LevelManager.OnLevelFail"), 0);
    EXPECT_EQ(std::count(events.begin(), events.end(), "VehicleController.OnCoinCollected"), 8);
    for (const Json& record : records) {
        EXPECT_FALSE(record.contains("log") && record["log"] == "error") << record.dump();
    }

    ASSERT_TRUE(records.back().contains("end")) << records.back().dump();
    const Json& end = records.back()["end"];
    EXPECT_EQ(end["state"], "Complete");
    EXPECT_EQ(end["store"]["Level"], 6);
    // The level's 50 and the eight coins picked up on the way.
    EXPECT_EQ(end["store"]["Coin"], 58);
}

TEST_F(LiftLevelProgramTest, TheAutoplayerCompletesBothPlayableLevels) {
    const ProgramRun run = Run("--autoplay --levels 2");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("level 1: complete"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("level 2: complete"), std::string::npos) << run.output;
    // Matches the text anywhere in the output, not just in a level's result line.
    EXPECT_EQ(run.output.find("fail"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("[error]"), std::string::npos) << run.output;
}

}  // namespace
}  // namespace rw
