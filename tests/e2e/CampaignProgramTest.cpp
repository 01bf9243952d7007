#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "platform/json/Json.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/TraceFile.h"

namespace rw {
namespace {

// The lines the autoplayer prints, one per level ("level 3: complete, 25.40 s, 11 coins").
std::vector<std::string> LevelLines(const std::string& output) {
    std::vector<std::string> lines;
    std::istringstream in(output);
    for (std::string line; std::getline(in, line);) {
        if (line.starts_with("level ")) {
            lines.push_back(line);
        }
    }
    return lines;
}

// The whole campaign played by the autoplayer from a fresh store, headless: every level completed at the first
// attempt, whatever vehicles the spinner hands out on the way, and the run ends with the last level's "all
// complete" instead of playing it again.
TEST(CampaignProgramTest, TheAutoplayerCompletesEveryLevelFromAFreshStoreAndStopsAfterTheLast) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("roadwright-campaign-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    const test::ProgramRun run =
        test::RunGame("--headless --autoplay --reset-progress --seed 7 --data-dir " + folder.string());
    std::filesystem::remove_all(folder);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::vector<std::string> lines = LevelLines(run.output);
    ASSERT_EQ(lines.size(), 54u) << run.output;
    for (size_t index = 0; index < lines.size(); ++index) {
        const std::string level = "level " + std::to_string(index + 1) + ": ";
        EXPECT_TRUE(lines[index].starts_with(level + (index + 1 < lines.size() ? "complete," : "all complete,")))
            << lines[index];
    }
    EXPECT_EQ(run.output.find("[error]"), std::string::npos) << run.output;
}

// Level 54, the last, played by the autoplayer: its finish shows the all-levels panel with "ALL", and the saved
// level stays at 54.
TEST(CampaignProgramTest, FinishingTheLastLevelShowsAll) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("roadwright-last-level-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const std::filesystem::path trace = folder / "trace.jsonl";
    const test::ProgramRun run = test::RunGame(std::string("--headless --scenario ") + ROADWRIGHT_SOURCE_DIR +
                                               "/tests/data/scenarios/last-level.json --trace " + trace.string() +
                                               " --data-dir " + (folder / "data").string());
    const std::vector<Json> records = test::ReadTraceRecords(trace);
    std::filesystem::remove_all(folder);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    ASSERT_FALSE(records.empty());
    ASSERT_TRUE(records.back().contains("end")) << records.back().dump();
    const Json& end = records.back()["end"];
    EXPECT_EQ(end["state"], "AllComplete");
    EXPECT_EQ(end["texts"]["AllLevelsCompletedPanel.levelText"], "ALL");
    EXPECT_EQ(end["store"]["Level"], 54);
}

}  // namespace
}  // namespace rw
