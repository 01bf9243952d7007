/*
 * Runs the built game on one scenario file at a time and checks both outcomes: a good scenario
 * that exits 0 with a full trace, and bad ones that exit 1 with a message. SetUp must come first
 * because it sets the paths that Run puts on the command line and TraceLines reads back
 * afterwards. The trace is kept as raw text lines, so exact lines can be compared, and is parsed
 * only where single values matter. The failing cases reuse the same fixture through a
 * parameterized subclass.
 */
#include <gtest/gtest.h>

#include "tests/support/ProgramRun.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/json/Json.h"
#include "tests/support/TempFolder.h"

namespace rw {
namespace {

using test::ProgramRun;

// `roadwright --headless --scenario` as a separate process, on a scenario of tests/data/scenarios/, in a fresh data
// folder; its trace lands in `trace`.
class ScenarioProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        scratch = std::make_unique<test::TempFolder>(std::string("roadwright-e2e-") +
                                                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
        folder = scratch->path();
        trace = folder / "trace.jsonl";
    }

    ProgramRun Run(const std::string& scenario) {
        const std::string command = std::string(ROADWRIGHT_BINARY_DIR) + "/roadwright --headless --scenario " +
                                    ROADWRIGHT_SOURCE_DIR + "/tests/data/scenarios/" + scenario + " --trace " +
                                    trace.string() + " --data-dir " + (folder / "data").string();
        return test::RunProgram(command);
    }
    // A trace file that was never created gives an empty list, just as an empty file does, because
    // reading from an unopened stream fails at once.
    std::vector<std::string> TraceLines() const {
        std::vector<std::string> lines;
        std::ifstream in(trace);
        for (std::string line; std::getline(in, line);) {
            lines.push_back(line);
        }
        return lines;
    }
    // Compares whole lines, so key order and spacing in the trace count as well as the values.
    static bool Has(const std::vector<std::string>& lines, const std::string& line) {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }

    // Owns the folder object for the length of the test; the two paths below are plain values and
    // keep nothing alive.
    std::unique_ptr<test::TempFolder> scratch;
    std::filesystem::path folder;
    std::filesystem::path trace;
};

TEST_F(ScenarioProgramTest, AGoodScenarioRunsEveryStepAndEndsTheTraceWithTheEndRecord) {
    const ProgramRun run = Run("menu.json");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::vector<std::string> lines = TraceLines();
    ASSERT_FALSE(lines.empty());
    // The scenario's settings go in before the game starts; the menu comes with the first frame.
    EXPECT_TRUE(Has(lines, R"({"frame": 0, "store": "Level", "value": 1})"));
    EXPECT_TRUE(Has(lines, R"({"frame": 0, "store": "Coin", "value": 5})"));
    EXPECT_TRUE(Has(lines, R"({"frame": 1, "event": "GameManager.OnGameStateChanged", "arg": "Menu"})"));
    EXPECT_TRUE(Has(lines, R"({"frame": 1, "state": "Menu"})"));
    // Parses each line on its own, so a value spread over two lines, or two values on one, would
    // be caught.
    for (const std::string& line : lines) {
        EXPECT_TRUE(ParseJson(line)) << "not one JSON value: " << line;
    }

    const std::optional<Json> end = ParseJson(lines.back());
    // Checks the parse result before looking inside it, and stops the test if either part fails,
    // since the lines below dereference it.
    ASSERT_TRUE(end && end->contains("end")) << lines.back();
    const Json& record = (*end)["end"];
    EXPECT_EQ(record["frame"], 90);
    EXPECT_EQ(record["timeScale"], 1);
    EXPECT_EQ(record["state"], "Menu");
    // Array comparison is ordered: the same two panels the other way round would not match.
    EXPECT_EQ(record["panels"], Json::parse(R"(["Menu", "Common"])"));
    EXPECT_EQ(record["store"]["Level"], 1);
    EXPECT_EQ(record["store"]["Coin"], 5);
    EXPECT_TRUE(record["texts"].is_object());
}

// One scenario that must fail. The message is searched for as a part of the output, so other text
// may surround it.
struct FailingCase {
    const char* name;
    const char* scenario;
    const char* message;
    // True when the run got under way before failing, so the trace must close with an end record;
    // false when the trace must hold no line.
    bool traceEnds;
};

// Takes the parameter from WithParamInterface because TestWithParam derives from Test itself, and
// joining it to this fixture would bring in a second Test base.
class FailingScenarioProgramTest : public ScenarioProgramTest, public ::testing::WithParamInterface<FailingCase> {};

// Exit code 1 and one message naming the step; a run that started still ends its trace with the end record.
TEST_P(FailingScenarioProgramTest, ExitsOneNamingTheStep) {
    const ProgramRun run = Run(GetParam().scenario);
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(run.output.find(GetParam().message), std::string::npos) << run.output;
    const std::vector<std::string> lines = TraceLines();
    if (GetParam().traceEnds) {
        ASSERT_FALSE(lines.empty());
        // With a start position of 0, rfind can match only at the beginning, so 0 means the line
        // starts with this text and anything else gives npos.
        EXPECT_EQ(lines.back().rfind(R"({"end": {"frame": 90, )", 0), 0u) << lines.back();
    } else {
        EXPECT_TRUE(lines.empty()) << "a malformed scenario runs nothing";
    }
}

// The case name becomes the end of the test name, for example ExitsOneNamingTheStep/malformed, so
// it must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Table, FailingScenarioProgramTest,
    ::testing::Values(FailingCase{"malformed", "malformed.json", "malformed.json: steps[1]: unknown step \"jump\"",
                                  false},
                      FailingCase{"untilTimedOut", "until-timeout.json",
                                  "steps[1] until \"LevelManager.OnLevelComplete\" (timeout 1): the event was not "
                                  "raised in time",
                                  true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace rw
