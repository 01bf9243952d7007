#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include <unistd.h>

#include "platform/json/Json.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/TraceFile.h"

namespace rw {
namespace {

// A scenario that starts one shipped level and, for the played ones, hands the colour buttons to the autoplayer.
struct MechanismLevelCase {
    const char* name;
    const char* scenario;
    // What the run must end on: "Complete" or "Fail".
    const char* state;
    // The level saved at the end: the next one after a completion.
    int savedLevel;
    // Presses of the red, yellow and blue buttons: the autoplayer presses only what the level needs.
    long red;
    long yellow;
    long blue;
};

void PrintTo(const MechanismLevelCase& value, std::ostream* out) {
    *out << value.name;
}

const MechanismLevelCase Cases_[] = {
    {"movableBridge", "bridge-level.json", "Complete", 2, 1, 0, 0},
    {"swingBridge", "swing-level.json", "Complete", 4, 0, 0, 1},
    // The curve starts a quarter turn away from its joining heading.
    {"curve", "curve-level.json", "Complete", 5, 1, 0, 0},
    {"trap", "trap-level.json", "Complete", 3, 0, 1, 0},
    // One yellow press lowers the bridge and raises the barrier behind it; the second sinks the barrier again; the
    // blue curve takes a quarter turn.
    {"curveBridgeAndTrap", "mixed-level.json", "Complete", 13, 0, 2, 1},
    // Left alone, the car drives off the unturned curve and falls.
    {"idleAtTheCurve", "idle-curve-level.json", "Fail", 4, 0, 0, 0},
};

class MechanismLevelProgramTest : public ::testing::TestWithParam<MechanismLevelCase> {
protected:
    void SetUp() override {
        folder = std::filesystem::temp_directory_path() /
                 ("roadwright-mechanism-" + std::to_string(::getpid()) + "-" + GetParam().name);
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        trace = folder / "trace.jsonl";
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    std::vector<Json> TraceRecords() const { return test::ReadTraceRecords(trace); }

    std::filesystem::path folder;
    std::filesystem::path trace;
};

long CountEvent(const std::vector<Json>& records, const std::string& name) {
    return std::count_if(records.begin(), records.end(),
                         [&](const Json& record) { return record.contains("event") && record["event"] == name; });
}

TEST_P(MechanismLevelProgramTest, TheLevelEndsAsTheScenarioExpects) {
    const MechanismLevelCase& wanted = GetParam();
    const test::ProgramRun run =
        test::RunGame(std::string("--headless --scenario ") + ROADWRIGHT_SOURCE_DIR + "/tests/data/scenarios/" +
                      wanted.scenario + " --trace " + trace.string() + " --data-dir " + (folder / "data").string());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::vector<Json> records = TraceRecords();
    ASSERT_FALSE(records.empty());

    const bool complete = std::string(wanted.state) == "Complete";
    EXPECT_EQ(CountEvent(records, "LevelManager.OnLevelComplete"), complete ? 1 : 0);
    EXPECT_EQ(CountEvent(records, "LevelManager.OnLevelFail"), complete ? 0 : 1);
    EXPECT_EQ(CountEvent(records, "GamePanel.OnRedButtonClicked"), wanted.red);
    EXPECT_EQ(CountEvent(records, "GamePanel.OnYellowButtonClicked"), wanted.yellow);
    EXPECT_EQ(CountEvent(records, "GamePanel.OnBlueButtonClicked"), wanted.blue);
    for (const Json& record : records) {
        EXPECT_FALSE(record.contains("log") && record["log"] == "error") << record.dump();
    }

    ASSERT_TRUE(records.back().contains("end")) << records.back().dump();
    const Json& end = records.back()["end"];
    EXPECT_EQ(end["state"], wanted.state);
    EXPECT_EQ(end["store"]["Level"], wanted.savedLevel);
    if (complete) {
        // On the result panel the car waits, standing, at the start of the level copy that replaced the finished one.
        const Json& car = end["car"];
        EXPECT_TRUE(car["spline"].is_string() && car["spline"].get<std::string>().starts_with("LevelParent/"))
            << car.dump();
        EXPECT_EQ(car["position"], 0) << car.dump();
        EXPECT_EQ(car["speed"], 0) << car.dump();
    }
}

INSTANTIATE_TEST_SUITE_P(Table, MechanismLevelProgramTest, ::testing::ValuesIn(Cases_),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace rw
