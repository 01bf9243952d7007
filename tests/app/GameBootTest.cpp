/*
 * Checks how GameBoot::AdSettings combines the --ads option, a scenario's ad settings and whether
 * the run has a window into the settings of the local ad network. Each table row gives those three
 * inputs and the five values expected from them.
 */
#include <gtest/gtest.h>

#include <optional>
#include <ostream>

#include "app/GameBoot.h"

namespace rw {
namespace {

using AdsMode = LaunchOptions::AdsMode;

// The first fields are inputs and those from fillRate on are the expected settings, in the order
// the rows list them.
struct AdSettingsCase {
    const char* name;
    // Empty when --ads was not given, which leaves the choice to the scenario or the defaults.
    std::optional<AdsMode> adsOption;
    // The scenario's "ads", when the run has a scenario.
    std::optional<ScenarioAds> scenarioAds;
    bool windowed;
    float fillRate;
    bool failToOpen;
    float latency;
    float duration;
    bool closesItself;
};

// googletest finds this by argument-dependent lookup and prints the row's name when a case fails.
void PrintTo(const AdSettingsCase& value, std::ostream* out) {
    *out << value.name;
}

class AdSettingsTest : public ::testing::TestWithParam<AdSettingsCase> {};

TEST_P(AdSettingsTest, ComeFromTheScenarioAndTheCommandLine) {
    const AdSettingsCase& wanted = GetParam();
    LaunchOptions options;
    options.ads = wanted.adsOption;
    Scenario scenario;
    // The option and the scenario passed below are set together, so both agree on whether the run
    // is scripted.
    if (wanted.scenarioAds) {
        scenario.ads = *wanted.scenarioAds;
        options.scenario = "s.json";
    }
    const LocalAdNetwork::Settings settings =
        GameBoot::AdSettings(options, wanted.scenarioAds ? &scenario : nullptr, wanted.windowed);
    EXPECT_EQ(settings.fillRate, wanted.fillRate);
    EXPECT_EQ(settings.failToOpen, wanted.failToOpen);
    EXPECT_EQ(settings.latency, wanted.latency);
    EXPECT_EQ(settings.duration, wanted.duration);
    EXPECT_EQ(settings.closesItself, wanted.closesItself);
}

// In optionWinsOverTheScenario the scenario asks for no fill, which alone gives a rate of 0, but
// --ads fill raises it to 1; the latency of 1.5 and duration of 3 still come from the scenario.
// The fail row keeps the rate at 1, so ads are offered and then fail to open, unlike noFill, where
// the rate is 0.
INSTANTIATE_TEST_SUITE_P(
    Table, AdSettingsTest,
    ::testing::Values(AdSettingsCase{"headlessDefaults", {}, {}, false, 1.0f, false, 0.5f, 2.0f, true},
                      // The player closes the ads in the window.
                      AdSettingsCase{"windowPlay", {}, {}, true, 1.0f, false, 0.5f, 2.0f, false},
                      // A scripted run in the window must not wait for a player.
                      AdSettingsCase{"windowScenario", {}, ScenarioAds{}, true, 1.0f, false, 0.5f, 2.0f, true},
                      AdSettingsCase{
                          "scenarioUnfilled", {}, ScenarioAds{false, 1.5f, 3.0f}, false, 0.0f, false, 1.5f, 3.0f, true},
                      AdSettingsCase{"optionWinsOverTheScenario", AdsMode::Fill, ScenarioAds{false, 1.5f, 3.0f}, false,
                                     1.0f, false, 1.5f, 3.0f, true},
                      AdSettingsCase{"noFill", AdsMode::NoFill, {}, false, 0.0f, false, 0.5f, 2.0f, true},
                      AdSettingsCase{"fail", AdsMode::Fail, {}, false, 1.0f, true, 0.5f, 2.0f, true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace rw
