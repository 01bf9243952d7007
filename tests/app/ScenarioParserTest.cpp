/*
 * Feeds scenario JSON to ScenarioParser and checks both outcomes. Malformed texts go through one
 * parameterised test that wants a refusal and a one-line message naming the place. A single valid
 * scenario holding every step kind and setting is then compared value by value with the parsed
 * result, and a file that cannot be read must be named in the error. Nothing is run here: the
 * parser needs no scene.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/ScenarioParser.h"

namespace rw {
namespace {

// One row of the table. The name becomes part of the test's name, so it has to be unique and made
// of letters, digits or underscores. The fragment is searched for anywhere in the message, so a
// row pins down only the words it cares about.
struct MalformedCase {
    const char* name;
    const char* text;
    const char* messageFragment;
};

class MalformedScenarioTest : public ::testing::TestWithParam<MalformedCase> {};

// Each message names the place (the step by its index) and what was expected there, on one line.
TEST_P(MalformedScenarioTest, IsRefusedWithAMessageNamingThePlace) {
    std::string error;
    EXPECT_FALSE(ScenarioParser::ParseText(GetParam().text, error));
    EXPECT_NE(error.find(GetParam().messageFragment), std::string::npos) << error;
    // Member and step names from the input are quoted in messages, so a line break inside one must
    // come out escaped. In the raw string "w\nait" the \n is a JSON escape that decodes to a real
    // line break; the message has to show a backslash and an n again.
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
}

// Several rows sit on a limit. A wait may be 0 but not negative, while a timeout must be above 0;
// both end at 86400 seconds, so 100000 and 1e9 are refused. The stored 3000000000 is beyond the
// int32_t maximum of 2147483647. Types are strict: "1" is no number and 1 is no bool. Checks also
// have an order: A.OnB is no known event, yet with an extra member "x" the message is about the
// step's shape, so the shape is judged before the event name.
INSTANTIATE_TEST_SUITE_P(
    Table, MalformedScenarioTest,
    ::testing::Values(
        MalformedCase{"notJson", R"({"steps": [)", "not JSON"},
        MalformedCase{"notAnObject", R"([1, 2])", "expected an object with \"steps\""},
        MalformedCase{"noSteps", R"({"store": {}})", "steps: expected an array"},
        MalformedCase{"unknownTopLevel", R"({"steps": [], "speed": 2})", "speed: unknown member"},
        // Found by the fuzzer: a name with a line break in it broke the message in two.
        MalformedCase{"memberNameWithALineBreak", R"({"steps": [], "n\nstore": 2})", "n\\nstore: unknown member"},
        MalformedCase{"stepNameWithALineBreak", R"({"steps": [{"w\nait": 2}]})", "unknown step \"w\\nait\""},
        MalformedCase{"unknownKind", R"({"steps": [{"wait": 1}, {"jump": 1}]})", "steps[1]: unknown step \"jump\""},
        MalformedCase{"twoKindsInOneStep", R"({"steps": [{"wait": 1, "tap": "@A"}]})", "steps[0]: expected one of"},
        MalformedCase{"stepNotObject", R"({"steps": ["wait"]})", "steps[0]: expected one of"},
        MalformedCase{"waitNegative", R"({"steps": [{"wait": -1}]})", "steps[0]: \"wait\" expects seconds"},
        MalformedCase{"waitText", R"({"steps": [{"wait": "1"}]})", "got \"1\""},
        MalformedCase{"tapNoField", R"({"steps": [{"tap": "MenuPanel"}]})", "steps[0]: \"tap\" expects"},
        MalformedCase{"tapBadIndex", R"({"steps": [{"tap": "A.cells[x]"}]})", "steps[0]: \"tap\" expects"},
        MalformedCase{"tapUnclosedIndex", R"({"steps": [{"tap": "A.cells[1"}]})", "steps[0]: \"tap\" expects"},
        MalformedCase{"tapBareAt", R"({"steps": [{"tap": "@"}]})", "steps[0]: \"tap\" expects"},
        MalformedCase{"keyUnknown", R"({"steps": [{"key": "Q"}]})", "steps[0]: \"key\" expects one of Space"},
        MalformedCase{"untilNoTimeout", R"({"steps": [{"until": "LevelManager.OnLevelFail"}]})",
                      "steps[0]: \"until\" expects \"timeout\": seconds above 0, at most 86400 next to it"},
        MalformedCase{"untilZeroTimeout", R"({"steps": [{"until": "LevelManager.OnLevelFail", "timeout": 0}]})",
                      "got 0"},
        MalformedCase{"untilTimeoutPastADay", R"({"steps": [{"until": "LevelManager.OnLevelFail", "timeout": 1e9}]})",
                      "seconds above 0, at most 86400, got 1000000000.0"},
        MalformedCase{"untilUnknownEvent", R"({"steps": [{"until": "A.OnB", "timeout": 1}]})",
                      "steps[0]: \"until\" names \"A.OnB\", an event the game never raises"},
        MalformedCase{"untilMisspeltEvent", R"({"steps": [{"until": "LevelManager.OnLevelCompleted", "timeout": 1}]})",
                      "an event the game never raises; did you mean \"LevelManager.OnLevelComplete\"?"},
        MalformedCase{"waitPastADay", R"({"steps": [{"wait": 100000}]})",
                      "steps[0]: \"wait\" expects seconds from 0 to 86400, got 100000"},
        MalformedCase{"adsLatencyNegative", R"({"ads": {"latency": -1}, "steps": []})",
                      "ads.latency: expected seconds from 0 to 86400, got -1"},
        MalformedCase{"untilNoClass", R"({"steps": [{"until": "OnB", "timeout": 1}]})", "an event name like"},
        MalformedCase{"untilExtraMember", R"({"steps": [{"until": "A.OnB", "timeout": 1, "x": 2}]})",
                      "steps[0]: expected one of"},
        MalformedCase{"networkBad", R"({"steps": [{"network": "wifi"}]})", "steps[0]: \"network\" expects"},
        MalformedCase{"botNotBool", R"({"steps": [{"bot": 1}]})", "steps[0]: \"bot\" expects true or false"},
        MalformedCase{"storeBool", R"({"store": {"Sound": true}, "steps": []})", "store.Sound: expected a number"},
        MalformedCase{"storeTooBig", R"({"store": {"Coin": 3000000000}, "steps": []})", "store.Coin"},
        MalformedCase{"adsUnknown", R"({"ads": {"speed": 1}, "steps": []})", "ads.speed: unknown member"},
        MalformedCase{"adsFillNotBool", R"({"ads": {"fill": 1}, "steps": []})", "ads.fill: expected true or false"},
        MalformedCase{"topNetworkBad", R"({"network": true, "steps": []})", "network: expected \"online\""}),
    [](const auto& info) { return std::string(info.param.name); });

// The until step puts "timeout" ahead of "until" on purpose for the check: a step's kind must be
// found whatever the order of its members.
TEST(ScenarioParserTest, ReadsEveryStepKindAndTheSettings) {
    std::string error;
    const auto scenario = ScenarioParser::ParseText(R"({
        "store": {"Level": 3, "Volume": 0.5, "Vehicles": "{}"},
        "network": "offline",
        "ads": {"fill": false, "latency": 1.5, "duration": 3},
        "steps": [{"wait": 1.5}, {"tap": "GamePanel.cells[2]"}, {"tap": "@Retry"}, {"key": "Tab"},
                  {"timeout": 9, "until": "LevelManager.OnLevelComplete"}, {"network": "online"}, {"bot": true}]
    })",
                                                    error);
    // The scenario is dereferenced from here on, so a failed parse has to end the test and show
    // its message.
    ASSERT_TRUE(scenario) << error;
    ASSERT_EQ(scenario->store.size(), 3u);
    // Entries keep the order of the text: Level, Volume, Vehicles, where sorting by name would put
    // Vehicles before Volume. A whole number is held as int32_t, a fraction as float, and the
    // quoted "{}" stays a string instead of being read as an object.
    EXPECT_EQ(scenario->store[0], (std::pair<std::string, KeyValueStore::Value>{"Level", int32_t{3}}));
    EXPECT_EQ(scenario->store[1].second, KeyValueStore::Value(0.5f));
    EXPECT_EQ(scenario->store[2].second, KeyValueStore::Value(std::string("{}")));
    // The top-level "offline" sets the starting state; the later "online" step is only a step and
    // does not change it while parsing.
    EXPECT_FALSE(scenario->online);
    EXPECT_FALSE(scenario->ads.fill);
    EXPECT_FLOAT_EQ(scenario->ads.latency, 1.5f);
    EXPECT_FLOAT_EQ(scenario->ads.duration, 3.0f);

    std::vector<std::string> described;
    for (const ScenarioStep& step : scenario->steps) {
        described.push_back(step.Describe());
    }
    // Describe gives the wording that failure messages repeat. Numbers appear without padding, so
    // 9 is "9" and 1.5 is "1.5".
    EXPECT_EQ(described, (std::vector<std::string>{"wait 1.5", "tap \"GamePanel.cells[2]\"", "tap \"@Retry\"",
                                                   "key \"Tab\"", "until \"LevelManager.OnLevelComplete\" (timeout 9)",
                                                   "network \"online\"", "bot true"}));
    // A tap target takes one of two forms. "GamePanel.cells[2]" splits into component type, field
    // and index 2, while "@Retry" fills only the object name checked last, without its at sign.
    EXPECT_EQ(scenario->steps[1].tap.componentType, "GamePanel");
    EXPECT_EQ(scenario->steps[1].tap.field, "cells");
    EXPECT_EQ(scenario->steps[1].tap.index, 2u);
    EXPECT_EQ(scenario->steps[2].tap.objectName, "Retry");
}

TEST(ScenarioParserTest, AFileThatCannotBeReadIsNamed) {
    std::string error;
    EXPECT_FALSE(ScenarioParser::ParseFile("/nonexistent/scenario.json", error));
    // The path must appear in the message, so that a mistyped file name can be told from bad
    // content.
    EXPECT_NE(error.find("/nonexistent/scenario.json"), std::string::npos) << error;
}

}  // namespace
}  // namespace rw
