#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/json/Json.h"
#include "tests/support/ScenarioRun.h"
#include "tests/support/TempFolder.h"

namespace rw {
namespace {

// A level started after 31 s in the menu and paused a second later: the interstitial is due by then. The ad
// network answers as the scenario's "ads" and the command line's --ads say.
struct AdScenarioCase {
    const char* name;
    const char* scenario;
    const char* options;
    // The interstitial's `ad` records, "frame what".
    std::vector<std::string> interstitial;
    // The adapter's error lines, in order.
    std::vector<std::string> errors;
};

void PrintTo(const AdScenarioCase& value, std::ostream* out) {
    *out << value.name;
}

// The pause is pressed in frame 1920; a shown ad stays up for the scenario's 2 s of real time, though the paused game
// stands still.
const std::vector<std::string> Filled = {"1 load",     "31 loaded", "1920 show",  "1921 impression",
                                         "2040 close", "2040 load", "2070 loaded"};
const std::vector<std::string> Unfilled = {"1 load", "31 failed"};
const std::string NoFill = "no fill (code 3): the local ad network had no ad for this request.";
const std::string FailedToOpen =
    "Interstitial ad failed to open full screen content with error : failed to open (code 6): the local ad network "
    "was told to fail every opening.";

class AdScenarioProgramTest : public ::testing::TestWithParam<AdScenarioCase> {};

TEST_P(AdScenarioProgramTest, TheInterstitialDueAtThePauseIsTraced) {
    const AdScenarioCase& wanted = GetParam();
    const test::TempFolder folder("roadwright-ads");
    const test::ScenarioRun run =
        test::RunScenario(folder.path(), std::string("scenarios/") + wanted.scenario, wanted.options);
    ASSERT_EQ(run.program.exitCode, 0) << run.program.output;
    const std::vector<Json>& records = run.records;
    ASSERT_FALSE(records.empty());
    std::vector<std::string> interstitial;
    std::vector<std::string> errors;
    for (const Json& record : records) {
        if (record.contains("ad") && record["ad"] == "interstitial") {
            interstitial.push_back(std::to_string(record["frame"].get<int64_t>()) + " " +
                                   record["what"].get<std::string>());
        }
        if (record.contains("log") && record["log"] == "error") {
            errors.push_back(record["text"].get<std::string>());
        }
    }
    EXPECT_EQ(interstitial, wanted.interstitial);
    EXPECT_EQ(errors, wanted.errors);
    const Json& end = records.back()["end"];
    EXPECT_EQ(end["state"], "Pause");
    EXPECT_EQ(end["timeScale"], 0);
}

INSTANTIATE_TEST_SUITE_P(
    Table, AdScenarioProgramTest,
    ::testing::Values(
        AdScenarioCase{"filled", "pause-interstitial.json", "", Filled, {}},
        AdScenarioCase{"scenarioUnfilled",
                       "pause-interstitial-unfilled.json",
                       "",
                       Unfilled,
                       {"Banner view failed to load an ad with error : " + NoFill,
                        "interstitial ad failed to load an ad with error : " + NoFill,
                        "rewarded interstitial ad failed to load an ad with error : " + NoFill,
                        "Interstitial ad is not ready yet."}},
        AdScenarioCase{"optionFillsAnUnfilledScenario", "pause-interstitial-unfilled.json", "--ads fill", Filled, {}},
        AdScenarioCase{"optionNoFill",
                       "pause-interstitial.json",
                       "--ads nofill",
                       Unfilled,
                       {"Banner view failed to load an ad with error : " + NoFill,
                        "interstitial ad failed to load an ad with error : " + NoFill,
                        "rewarded interstitial ad failed to load an ad with error : " + NoFill,
                        "Interstitial ad is not ready yet."}},
        // The failure is logged by both of its handlers, and the next interstitial is asked for at once.
        AdScenarioCase{"optionFail",
                       "pause-interstitial.json",
                       "--ads fail",
                       {"1 load", "31 loaded", "1920 show", "1921 failed-to-open", "1921 load", "1951 loaded"},
                       {FailedToOpen, FailedToOpen}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace rw
