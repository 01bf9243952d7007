#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/json/Json.h"
#include "tests/support/ScenarioRun.h"
#include "tests/support/TempFolder.h"

namespace rw {
namespace {

// The completion panel's rewarded button, played through the real main scene: a filled video pays twice the base
// payout and moves on; with no video the press does nothing and the panel's continue still works.
struct RewardedCase {
    const char* name;
    const char* scenario;
    bool rewarded;
    int coinsAfterCompletion;  // the base payout and the ten coins of level 1
    int finalCoins;
};

class RewardedScenarioProgramTest : public ::testing::TestWithParam<RewardedCase> {};

TEST_P(RewardedScenarioProgramTest, TheVideoPaysTheBonusOnlyWhenOneWasShown) {
    const RewardedCase& wanted = GetParam();
    const test::TempFolder folder("roadwright-rewarded");
    const test::ScenarioRun run = test::RunScenario(folder.path(), std::string("scenarios/") + wanted.scenario);
    ASSERT_EQ(run.program.exitCode, 0) << run.program.output;
    const std::vector<Json>& records = run.records;

    std::vector<int> coins;
    int granted = 0;
    int preStartsAfterGrant = 0;
    for (const Json& record : records) {
        if (record.contains("store") && record["store"] == "Coin" && record["frame"] != 0) {
            coins.push_back(record["value"].get<int>());
        }
        if (record.contains("event") && record["event"] == "AdManager.OnRewardGranted") {
            EXPECT_EQ(record["arg"], "Bonus3X");
            ++granted;
        }
        if (granted > 0 && record.contains("event") && record["event"] == "LevelManager.OnLevelPreStart") {
            ++preStartsAfterGrant;
        }
    }
    ASSERT_FALSE(coins.empty());
    EXPECT_EQ(coins.front(), wanted.coinsAfterCompletion);
    EXPECT_EQ(coins.back(), wanted.finalCoins);
    EXPECT_EQ(granted, wanted.rewarded ? 1 : 0);
    EXPECT_EQ(preStartsAfterGrant, wanted.rewarded ? 1 : 0) << "a seen video moves on to the next level";
}

INSTANTIATE_TEST_SUITE_P(Table, RewardedScenarioProgramTest,
                         ::testing::Values(RewardedCase{"filled", "rewarded-after-completion.json", true, 60, 160},
                                           RewardedCase{"unfilled", "rewarded-unfilled.json", false, 60, 60}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace rw
