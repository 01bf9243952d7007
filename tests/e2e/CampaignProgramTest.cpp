#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "tests/support/ProgramRun.h"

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

}  // namespace
}  // namespace rw
