#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "flow/LevelManager.h"
#include "progress/ShopPopup.h"
#include "tests/services/AdsFixture.h"
#include "ui/GamePanel.h"
#include "ui/MenuPanel.h"

namespace rw::test {
namespace {

using RewardType = AdManager::RewardType;

void Ignore() {}

enum class Action { Complete, AllComplete, Pause, StopTime, RestartTime };

// Something that happens at a moment of real time, and what must hold right after it.
struct Moment {
    double realSeconds;
    Action action;
    // Interstitials asked of the adapter so far.
    size_t requests;
    // Game seconds counted towards the next one.
    float counter;
};

struct PacingCase {
    const char* name;
    std::vector<Moment> moments;
};

void PrintTo(const PacingCase& value, std::ostream* out) {
    *out << value.name;
}

class AdManagerTest : public AdsFixture {};

class PacingTest : public AdsFixture, public ::testing::WithParamInterface<PacingCase> {
protected:
    static void Do(Action action) {
        switch (action) {
            case Action::Complete:
                LevelManager::OnLevelComplete.Raise();
                break;
            case Action::AllComplete:
                LevelManager::OnAllLevelsComplete.Raise();
                break;
            case Action::Pause:
                GamePanel::OnPauseClicked.Raise();
                break;
            case Action::StopTime:
                Time::timeScale = 0.0f;
                break;
            case Action::RestartTime:
                Time::timeScale = 1.0f;
                break;
        }
    }
};

// More than 30 s of game time since the start or the last request makes an interstitial due; a level completion or
// a pause asks for it, and the count starts again.
TEST_P(PacingTest, AsksForAnInterstitialOnlyOnceMoreThanThirtySecondsOfGameTimeHavePassed) {
    AdManager* manager = AddAdManager();
    // Something hears the last level's event, so it is raised at all.
    LevelManager::OnAllLevelsComplete.Subscribe<&Ignore>();
    for (const Moment& moment : GetParam().moments) {
        UntilRealTime(moment.realSeconds);
        Do(moment.action);
        EXPECT_EQ(InterstitialRequests(), moment.requests) << "at " << moment.realSeconds << " s";
        EXPECT_NEAR(manager->gecen_zaman, moment.counter, 0.05f) << "at " << moment.realSeconds << " s";
    }
    LevelManager::OnAllLevelsComplete.Unsubscribe<&Ignore>();
}

INSTANTIATE_TEST_SUITE_P(
    Table, PacingTest,
    ::testing::Values(PacingCase{"completionAt10s", {{10.0, Action::Complete, 0, 10.0f}}},
                      PacingCase{"pauseAt31sThenCompletionsAt40sAnd62s",
                                 {{31.0, Action::Pause, 1, 0.0f},
                                  {40.0, Action::Complete, 1, 9.0f},
                                  {60.0, Action::Complete, 1, 29.0f},
                                  {62.0, Action::Complete, 2, 0.0f}}},
                      // Stopped from 5 s to 45 s of real time: 15 s of game time by 55 s, 32 s by 72 s.
                      PacingCase{"timeScaleZeroHoldsTheCounter",
                                 {{5.0, Action::StopTime, 0, 5.0f},
                                  {45.0, Action::RestartTime, 0, 5.0f},
                                  {55.0, Action::Complete, 0, 15.0f},
                                  {72.0, Action::Complete, 1, 0.0f}}},
                      // The last level raises its own event, which asks for none; the due one waits.
                      PacingCase{"allLevelsCompleteAsksForNone",
                                 {{31.0, Action::AllComplete, 0, 30.02f}, {32.0, Action::Pause, 1, 0.0f}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdManagerTest, ASecondAdManagerDestroysItsOwnObjectAndEveryCallGoesToTheFirst) {
    AdManager* first = AddAdManager(AdManager::AdNetwork::AdMob, true, "First");
    AddAdManager(AdManager::AdNetwork::AdMob, true, "Second");
    scene.StepFrames(1);
    EXPECT_EQ(AdManager::Instance.Get(), first);
    EXPECT_EQ(scene.Find("Second"), nullptr);
    EXPECT_EQ(network().loads().size(), 4u) << "the second adapter asked for nothing";
    UntilRealTime(31.0);
    GamePanel::OnPauseClicked.Raise();
    EXPECT_EQ(InterstitialRequests(), 1u);
}

// Without an adapter every request does nothing, but a due request still restarts the count.
TEST_F(AdManagerTest, WithoutAnAdNetworkNothingIsAskedForAndTheCountStillRestarts) {
    AdManager* manager = AddAdManager(AdManager::AdNetwork::None, true, "AdManager", false);
    UntilRealTime(31.0);
    ASSERT_TRUE(manager->gecis_reklami_goster);
    log.Clear();
    GamePanel::OnPauseClicked.Raise();
    manager->ShowInterstitialAd();
    manager->ShowRewardedAd(RewardType::Bonus3X);
    manager->ShowInterstitialRewardedAd();
    manager->HideBannerAd();
    manager->ShowBannerAd();
    Seconds(3.0f);
    EXPECT_FALSE(manager->gecis_reklami_goster);
    EXPECT_LT(manager->gecen_zaman, 3.1f);
    EXPECT_EQ(manager->adBase(), nullptr);
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_TRUE(activity.records.empty());
}

TEST_F(AdManagerTest, WithTheAdNetworkSetTheManagerAddsTheAdapterItFindsMissing) {
    AdManager* manager = AddAdManager(AdManager::AdNetwork::AdMob, false, "AdManager", false);
    scene.StepFrames(1);
    ASSERT_NE(manager->adBase(), nullptr);
    EXPECT_EQ(manager->adBase(), manager->GetComponent<GMA>());
    EXPECT_EQ(network().loads().size(), 4u);
}

TEST_F(AdManagerTest, TheShopHidesTheBannerAndItsCloseButtonShowsItAgain) {
    AddAdManager();
    Seconds(1.0f);
    ASSERT_EQ(network().bannersOnScreen().size(), 1u);
    activity.records.clear();
    MenuPanel::OnShopButtonClicked.Raise();
    EXPECT_TRUE(network().bannersOnScreen().empty());
    ShopPopup::OnShopCloseButtonClicked.Raise();
    EXPECT_EQ(network().bannersOnScreen().size(), 1u);
    EXPECT_EQ(activity.records, (std::vector<std::string>{"banner close", "banner show"}));
}

// The reward waits in the manager until a video counts as seen, then goes back to None; a grant with nothing
// pending still announces None, so the game still prepares the next level.
TEST_F(AdManagerTest, GrantRewardAnnouncesThePendingRewardThenNone) {
    Configure(0.0f);
    AdManager* manager = AddAdManager();
    Seconds(1.0f);
    manager->GrantReward();
    manager->ShowRewardedAd(RewardType::Bonus3X);
    EXPECT_EQ(manager->currentReward(), RewardType::Bonus3X) << "nothing was ready; the reward waits";
    manager->GrantReward();
    EXPECT_EQ(manager->currentReward(), RewardType::None);
    EXPECT_EQ(Granted(),
              (std::vector<std::string>{"AdManager.OnRewardGranted:None", "AdManager.OnRewardGranted:Bonus3X"}));
}

TEST_F(AdManagerTest, ARewardedPressWithNothingLoadedDoesNothingAtAll) {
    Configure(0.0f);
    AdManager* manager = AddAdManager();
    Seconds(1.0f);
    log.Clear();
    activity.records.clear();
    events.raised.clear();
    manager->ShowRewardedAd(RewardType::Bonus3X);
    Seconds(5.0f);
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_TRUE(activity.records.empty());
    EXPECT_TRUE(events.raised.empty());
}

TEST_F(AdManagerTest, ARewardedVideoPaysOnceAtItsImpression) {
    AdManager* manager = AddAdManager();
    Seconds(1.0f);
    manager->ShowRewardedAd(RewardType::Bonus3X);
    EXPECT_TRUE(Granted().empty()) << "not before the video is up";
    scene.StepFrames(1);
    EXPECT_EQ(Granted(), (std::vector<std::string>{"AdManager.OnRewardGranted:Bonus3X"}));
    EXPECT_EQ(manager->currentReward(), RewardType::None);
    Seconds(3.0f);
    EXPECT_EQ(Granted().size(), 1u);
    EXPECT_TRUE(log.Contains(Log::Level::Info, "Rewarded ad rewarded the user."));
}

// The player closes the video at the window after it has been seen at all: the reward stands, the video's own reward
// callback never comes, and the next video is asked for.
TEST_F(AdManagerTest, ARewardedVideoClosedEarlyAfterItsImpressionStillPays) {
    Configure(1.0f, false, false);
    AdManager* manager = AddAdManager();
    Seconds(1.0f);
    manager->ShowRewardedAd(RewardType::Bonus3X);
    scene.StepFrames(2);
    ASSERT_TRUE(network().CloseFullScreenAd());
    Seconds(3.0f);
    EXPECT_EQ(Granted(), (std::vector<std::string>{"AdManager.OnRewardGranted:Bonus3X"}));
    EXPECT_FALSE(log.Contains(Log::Level::Info, "Rewarded ad rewarded the user."));
    EXPECT_TRUE(log.Contains(Log::Level::Info, "Rewarded Ad full screen content closed."));
    EXPECT_EQ(LoadsOf(AdActivity::Kind::Rewarded), 2u);
}

}  // namespace
}  // namespace rw::test
