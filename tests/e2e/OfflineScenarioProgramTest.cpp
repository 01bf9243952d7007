#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "platform/json/Json.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/TraceFile.h"

namespace rw {
namespace {

namespace fs = std::filesystem;

// `roadwright --headless --scenario` as a separate process in a fresh data folder.
class OfflineScenarioProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = fs::temp_directory_path() / ("roadwright-offline-" + std::to_string(::getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    test::ProgramRun Run(const std::string& scenario, const std::string& more = "") {
        return test::RunGame("--headless --scenario " + std::string(ROADWRIGHT_SOURCE_DIR) + "/tests/data/scenarios/" +
                             scenario + " --trace " + (folder / "trace.jsonl").string() + " --data-dir " +
                             (folder / "data").string() + more);
    }
    std::vector<Json> Records() const { return test::ReadTraceRecords(folder / "trace.jsonl"); }

    // The frame of the first record that has `key` equal to `value` after `from`; -1 when there is none.
    static int64_t FrameOf(const std::vector<Json>& records, const std::string& key, const Json& value,
                           int64_t from = -1) {
        for (const Json& record : records) {
            if (record.contains(key) && record[key] == value && record["frame"].get<int64_t>() > from) {
                return record["frame"].get<int64_t>();
            }
        }
        return -1;
    }

    fs::path folder;
};

// Offline two seconds into the drive (frame 180): within five seconds the time scale drops to 0; the retry with
// the network back lets it run again two seconds after the tap, and the level is completed. The analytics events
// are in the trace and in the data folder.
TEST_F(OfflineScenarioProgramTest, TheLevelStopsWhileOfflineAndIsCompletedAfterTheRetry) {
    const test::ProgramRun run = Run("offline-level.json");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::vector<Json> records = Records();
    const int64_t stopped = FrameOf(records, "timeScale", 0);
    const int64_t resumed = FrameOf(records, "timeScale", 1, stopped);
    const int64_t completed = FrameOf(records, "event", "LevelManager.OnLevelComplete");
    ASSERT_GT(stopped, 180);
    EXPECT_LE(stopped, 180 + 5 * 60);
    // Offline for six seconds, then the tap and its two seconds of searching.
    EXPECT_EQ(resumed, 180 + 6 * 60 + 2 * 60);
    EXPECT_GT(completed, resumed);
    EXPECT_EQ(FrameOf(records, "analytics", "LevelStart_003"), 60);
    EXPECT_EQ(FrameOf(records, "analytics", "LevelComplete_003"), completed);
    EXPECT_EQ(records.back()["end"]["state"], "Complete");
    EXPECT_EQ(records.back()["end"]["timeScale"], 1);

    std::vector<std::string> names;
    for (const Json& line : test::ReadTraceRecords(folder / "data" / "analytics.jsonl")) {
        names.push_back(line["name"].get<std::string>());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"LevelStart_003", "LevelComplete_003"}));
}

// The command line's offline wins over a scenario: the overlay is up from the start and nothing ever starts.
TEST_F(OfflineScenarioProgramTest, OfflineOnTheCommandLineStopsTheGameAtLaunch) {
    const test::ProgramRun run = Run("menu.json", " --offline");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::vector<Json> records = Records();
    EXPECT_EQ(FrameOf(records, "timeScale", 0), 1);
    EXPECT_EQ(FrameOf(records, "event", "RaceStartLight.OnYellowLight"), -1) << "no game time passed";
    EXPECT_EQ(records.back()["end"]["timeScale"], 0);
}

}  // namespace
}  // namespace rw
