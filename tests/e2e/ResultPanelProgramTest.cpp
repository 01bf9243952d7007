#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/json/Json.h"
#include "tests/support/ScenarioRun.h"
#include "tests/support/TempFolder.h"

namespace rw {
namespace {

// A run through several levels that leaves every screen by its own button (or key), played by the game as a
// separate process on a scenario of tests/data.
struct RunCase {
    const char* name;
    const char* scenario;
    // The level events in the order raised, without the "LevelManager.On" in front.
    std::vector<std::string> levelEvents;
    // The saved level after each completion, in order.
    std::vector<int> savedLevels;
    // What the completion panel names at the end: the level finished last.
    const char* lastOrdinal;
};

void PrintTo(const RunCase& value, std::ostream* out) {
    *out << value.name;
}

const std::vector<std::string> OneLevel = {"LevelPreStart", "LevelStart", "LevelComplete"};

std::vector<std::string> Repeated(const std::vector<std::string>& part, int times) {
    std::vector<std::string> whole;
    for (int i = 0; i < times; ++i) {
        whole.insert(whole.end(), part.begin(), part.end());
    }
    return whole;
}

const RunCase Cases_[] = {
    // Tap to play, the autoplayer on the colours, continue on the completion panel: five levels in a row.
    {"fiveLevelsThroughThePanels",
     "scenarios/five-levels.json",
     Repeated(OneLevel, 5),
     {2, 3, 4, 5, 6},
     "5<size=60%>th"},
    // Yellow works nothing on level 4, whose red turntable nobody turns: the car runs off the road; restart on the
    // fail panel rebuilds the level and the second attempt is completed.
    {"fallThenRestart",
     "scenarios/fall-then-restart.json",
     {"LevelPreStart", "LevelStart", "LevelFail", "LevelRestart", "LevelPreStart", "LevelStart", "LevelComplete"},
     {5},
     "4<size=60%>th"},
    // Keys only, as a player at a keyboard: Space through every screen, 3 for the swing deck, 1 for the turntable, 2
    // and 3 for the lifts, Escape to pause in front of the swing deck and go on; a fall on level 4 (the turntable
    // left unturned) and a restart on the way.
    {"keysFromLevelThreeToFive",
     "window/keys-levels-3-to-5.json",
     {"LevelPreStart", "LevelStart", "LevelComplete", "LevelPreStart", "LevelStart", "LevelFail", "LevelRestart",
      "LevelPreStart", "LevelStart", "LevelComplete", "LevelPreStart", "LevelStart", "LevelComplete"},
     {4, 5, 6},
     "5<size=60%>th"},
};

class ResultPanelProgramTest : public ::testing::TestWithParam<RunCase> {};

TEST_P(ResultPanelProgramTest, EveryScreenIsLeftByItsOwnButtonAndTheStoreAdvancesEachTime) {
    const RunCase& wanted = GetParam();
    const test::TempFolder folder("roadwright-results");
    const test::ScenarioRun run = test::RunScenario(folder.path(), wanted.scenario);
    ASSERT_EQ(run.program.exitCode, 0) << run.program.output;
    const std::vector<Json>& records = run.records;
    ASSERT_FALSE(records.empty());

    const std::string prefix = "LevelManager.On";
    std::vector<std::string> levelEvents;
    std::vector<int> savedLevels;
    for (const Json& record : records) {
        if (record.contains("event") && record["event"].get<std::string>().starts_with(prefix)) {
            levelEvents.push_back(record["event"].get<std::string>().substr(prefix.size()));
        }
        // The scenario's own settings come before the first frame.
        if (record.contains("store") && record["store"] == "Level" && record["frame"] != 0) {
            savedLevels.push_back(record["value"].get<int>());
        }
        EXPECT_FALSE(record.contains("log") && record["log"] == "error") << record.dump();
    }
    EXPECT_EQ(levelEvents, wanted.levelEvents);
    EXPECT_EQ(savedLevels, wanted.savedLevels);

    ASSERT_TRUE(records.back().contains("end")) << records.back().dump();
    const Json& end = records.back()["end"];
    EXPECT_EQ(end["state"], "Complete");
    EXPECT_EQ(end["panels"], Json::parse(R"(["LevelComplete", "Common"])"));
    EXPECT_EQ(end["texts"]["LevelCompletePanel.levelText"], wanted.lastOrdinal);
    EXPECT_EQ(end["texts"]["LevelCompletePanel.coinText"], "50");
}

INSTANTIATE_TEST_SUITE_P(Table, ResultPanelProgramTest, ::testing::ValuesIn(Cases_),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace rw
