/*
 * Runs the ad adapter in a scene against a local ad network and checks it from three sides: the
 * loads the network received, the log text and the recorded ad activity. Two tables feed
 * parameterised tests, one for the unit ids of the start and one for the log, while the TEST_F
 * cases follow runs where timing matters. The first loads go out with the opening frame, so a test
 * that configures the network does so before it adds the manager, then steps time until the
 * answers are in.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/ads/TestAdUnits.h"
#include "tests/services/AdsFixture.h"
#include "ui/GamePanel.h"

namespace rw::test {
namespace {

using Kind = AdActivity::Kind;
using Level = Log::Level;

class GMATest : public AdsFixture {};

// The network's answer as the adapter logs it. The id counts requests across the kinds, in the
// order of the start: banner 1, rewarded video 2, interstitial 3, rewarded interstitial 4. A
// reloaded interstitial is therefore 5 in the tables below.
std::string Response(int id, std::string_view unit) {
    return "{\"responseId\":\"local-" + std::to_string(id) + "\",\"adUnit\":\"" + std::string(unit) +
           "\",\"network\":\"local\",\"testUnit\":true}";
}

const std::string NoFill = "no fill (code 3): the local ad network had no ad for this request.";
const std::string FailedToOpen = "failed to open (code 6): the local ad network was told to fail every opening.";

struct UnitsCase {
    // Becomes the last part of the test's name, so it must be unique in its table and made of
    // letters, digits and underscores.
    const char* name;
    bool testMode;
    // Indexed by load order: banner, rewarded, interstitial, rewarded interstitial. The test reads
    // entries 0 to 3 unchecked, so a case needs four.
    std::vector<std::string> units;
};

void PrintTo(const UnitsCase& value, std::ostream* out) {
    *out << value.name;
}

class AdUnitsTest : public AdsFixture, public ::testing::WithParamInterface<UnitsCase> {};

// Banner, rewarded video, interstitial, rewarded interstitial, in that order, before the first frame; the rewarded
// interstitial with its keyword.
TEST_P(AdUnitsTest, TheFourLoadsAtTheStartUseTheUnitsOfTheMode) {
    AddAdManager(AdManager::AdNetwork::AdMob, GetParam().testMode);
    scene.StepFrames(1);
    const std::vector<LocalAdNetwork::LoadRecord>& loads = network().loads();
    // An ASSERT, since the loop and the check after it index up to 3 and would read past the end
    // of a shorter list.
    ASSERT_EQ(loads.size(), 4u);
    const Kind kinds[] = {Kind::Banner, Kind::Rewarded, Kind::Interstitial, Kind::RewardedInterstitial};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(loads[i].kind, kinds[i]) << i;
        EXPECT_EQ(loads[i].adUnitId, GetParam().units[i]) << i;
        EXPECT_EQ(loads[i].keywords.empty(), i != 3) << i;
    }
    EXPECT_EQ(loads[3].keywords, (std::vector<std::string>{std::string(GMA::RewardedInterstitialKeyword)}));
}

INSTANTIATE_TEST_SUITE_P(
    Table, AdUnitsTest,
    ::testing::Values(
        UnitsCase{"testMode",
                  true,
                  {"ca-app-pub-3940256099942544/6300978111", "ca-app-pub-3940256099942544/5224354917",
                   "ca-app-pub-3940256099942544/1033173712", "ca-app-pub-3940256099942544/5354046379"}},
        UnitsCase{"ownUnits", false, {"own/banner", "own/rewarded", "own/interstitial", "own/rewarded-interstitial"}}),
    [](const auto& info) { return std::string(info.param.name); });

// What the adapter writes to the log, line for line, from the start or from a moment a second in.
struct LogCase {
    const char* name;
    // 1 fills the requests and 0 fails them. It is independent of failToOpen: in
    // interstitialFailsToOpen the ad loads well and still does not open.
    float fillRate;
    bool failToOpen;
    // Empty: the lines of the start. Otherwise done a second in, after which the log is taken for three seconds.
    void (*act)(Scene& scene);
    std::vector<ExpectedLine> lines;
};

void PrintTo(const LogCase& value, std::ostream* out) {
    *out << value.name;
}

void ShowInterstitial(Scene&) {
    AdManager::Instance->ShowInterstitialAd();
}
// The frame between showing and clicking lets the ad open first: the expected lines have the
// opening, impression and payment ahead of the click.
void ClickInterstitial(Scene& scene) {
    ShowInterstitial(scene);
    scene.StepFrames(1);
    scene.System<LocalAdNetwork>().ClickFullScreenAd();
}
void ShowRewarded(Scene&) {
    AdManager::Instance->ShowRewardedAd(AdManager::RewardType::Bonus3X);
}
void ShowRewardedInterstitial(Scene& scene) {
    scene.FindObjectOfType<GMA>()->ShowRewardedInterstitialAd();
}

class AdapterLogTest : public AdsFixture, public ::testing::WithParamInterface<LogCase> {};

TEST_P(AdapterLogTest, WritesEachLineExactly) {
    const LogCase& wanted = GetParam();
    // Has to come before the manager is added, or the loads of the start could be answered under
    // other settings.
    Configure(wanted.fillRate, wanted.failToOpen);
    AddAdManager();
    Seconds(1.0f);
    if (wanted.act) {
        // Drops the lines of the start, so an acting case lists what follows its action. With a
        // null act they stay and are what is compared.
        log.Clear();
        wanted.act(scene);
        // Covers the ad's run and the load that follows its close: the interstitial cases end with
        // the answer to request 5.
        Seconds(3.0f);
    }
    EXPECT_EQ(LinesOf(log), wanted.lines);
}

INSTANTIATE_TEST_SUITE_P(
    Table, AdapterLogTest,
    ::testing::Values(
        LogCase{"startFilled",
                1.0f,
                false,
                nullptr,
                {{Level::Info, "Loading the interstitial ad."},
                 {Level::Info, "Loading the rewarded interstitial ad."},
                 {Level::Info, "Banner view loaded an ad with response : " + Response(1, TestAdUnits::Banner)},
                 {Level::Info, "Interstitial ad loaded with response : " + Response(3, TestAdUnits::Interstitial)},
                 {Level::Info, "Rewarded interstitial ad loaded with response : " +
                                   Response(4, TestAdUnits::RewardedInterstitial)}}},
        // The rewarded video's failed load writes nothing.
        LogCase{"startUnfilled",
                0.0f,
                false,
                nullptr,
                {{Level::Info, "Loading the interstitial ad."},
                 {Level::Info, "Loading the rewarded interstitial ad."},
                 {Level::Error, "Banner view failed to load an ad with error : " + NoFill},
                 {Level::Error, "interstitial ad failed to load an ad with error : " + NoFill},
                 {Level::Error, "rewarded interstitial ad failed to load an ad with error : " + NoFill}}},
        // Its logging handlers and then its reload handlers hear the close.
        LogCase{"interstitialShownAndClosed",
                1.0f,
                false,
                &ShowInterstitial,
                {{Level::Info, "Showing interstitial ad."},
                 {Level::Info, "Interstitial ad full screen content opened."},
                 {Level::Info, "Interstitial ad recorded an impression."},
                 {Level::Info, "Interstitial ad paid 0 USD."},
                 {Level::Info, "Interstitial ad full screen content closed."},
                 {Level::Info, "Interstitial Ad full screen content closed."},
                 {Level::Info, "Loading the interstitial ad."},
                 {Level::Info, "Interstitial ad loaded with response : " + Response(5, TestAdUnits::Interstitial)}}},
        LogCase{"interstitialClicked",
                1.0f,
                false,
                &ClickInterstitial,
                {{Level::Info, "Showing interstitial ad."},
                 {Level::Info, "Interstitial ad full screen content opened."},
                 {Level::Info, "Interstitial ad recorded an impression."},
                 {Level::Info, "Interstitial ad paid 0 USD."},
                 {Level::Info, "Interstitial ad was clicked."},
                 {Level::Info, "Interstitial ad full screen content closed."},
                 {Level::Info, "Interstitial Ad full screen content closed."},
                 {Level::Info, "Loading the interstitial ad."},
                 {Level::Info, "Interstitial ad loaded with response : " + Response(5, TestAdUnits::Interstitial)}}},
        LogCase{"interstitialFailsToOpen",
                1.0f,
                true,
                &ShowInterstitial,
                {{Level::Info, "Showing interstitial ad."},
                 {Level::Error, "Interstitial ad failed to open full screen content with error : " + FailedToOpen},
                 {Level::Error, "Interstitial ad failed to open full screen content with error : " + FailedToOpen},
                 {Level::Info, "Loading the interstitial ad."},
                 {Level::Info, "Interstitial ad loaded with response : " + Response(5, TestAdUnits::Interstitial)}}},
        // The impression pays without a line; the reward callback only writes one.
        LogCase{"rewardedWatched",
                1.0f,
                false,
                &ShowRewarded,
                {{Level::Info, "Rewarded ad paid 0 USD."},
                 {Level::Info, "Rewarded ad rewarded the user. Type: reward, amount: 1."},
                 {Level::Info, "Rewarded Ad full screen content closed."}}},
        LogCase{"rewardedFailsToOpen",
                1.0f,
                true,
                &ShowRewarded,
                {{Level::Error, "Rewarded ad failed to open full screen content with error : " + FailedToOpen}}},
        // Loaded at the start and shown only when asked by name; it is not loaded again.
        LogCase{"rewardedInterstitialShown",
                1.0f,
                false,
                &ShowRewardedInterstitial,
                {{Level::Info, "Rewarded interstitial ad rewarded the user. Type: reward, amount: 1."}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GMATest, AnInterstitialAskedForBeforeItsReplacementLoadedIsNotReady) {
    AddAdManager();
    Seconds(1.0f);
    AdManager::Instance->ShowInterstitialAd();
    // Stops in the frame of the close, while the replacement is still out. The capital in "Ad"
    // picks the reload handlers' line, which comes after the logging handlers' one. The bound of
    // 300 frames ends the loop if no close comes.
    for (int frame = 0; frame < 300 && !log.Contains(Level::Info, "Interstitial Ad full screen content closed.");
         ++frame) {
        scene.StepFrames(1);
    }
    ASSERT_TRUE(log.Contains(Level::Info, "Loading the interstitial ad."));
    // Both recordings start afresh here, so the checks below see the refused show and the
    // replacement's arrival and nothing earlier.
    log.Clear();
    activity.records.clear();
    AdManager::Instance->ShowInterstitialAd();
    EXPECT_EQ(LinesOf(log), (std::vector<ExpectedLine>{{Level::Error, "Interstitial ad is not ready yet."}}));
    // Half a second brings the replacement in. The refused request was not kept for later: a show
    // would have added records after the load.
    Seconds(0.5f);
    EXPECT_EQ(activity.records, (std::vector<std::string>{"interstitial loaded"})) << "nothing shown";
    AdManager::Instance->ShowInterstitialAd();
    EXPECT_TRUE(log.Contains(Level::Info, "Showing interstitial ad.")) << "the replacement shows";
}

// A failed load is not retried, and only a close or a failed opening asks again: none ever comes.
TEST_F(GMATest, AfterTheFirstInterstitialFailsToLoadNoneIsShownForTheRestOfTheRun) {
    Configure(0.0f);
    AddAdManager();
    Seconds(1.0f);
    // From here on a load would be filled, so the lack of an interstitial below comes from no load
    // being asked for, not from the network.
    Configure(1.0f);
    for (double due : {40.0, 80.0, 120.0}) {
        UntilRealTime(due);
        GamePanel::OnPauseClicked.Raise();
    }
    // Three failed loads at the start (banner, interstitial, rewarded interstitial; the rewarded
    // video fails without a line) and one "not ready" error for each of the three pauses.
    EXPECT_EQ(log.Texts(Level::Error).size(), 3u + 3u);
    EXPECT_EQ(InterstitialRequests(), 3u);
    EXPECT_TRUE(activity.Of("interstitial") == (std::vector<std::string>{"interstitial load", "interstitial failed"}));
    EXPECT_EQ(LoadsOf(Kind::Rewarded), 1u);
}

// The adapter and its ads may go while their loads are still out; the answers then find no one.
TEST_F(GMATest, AnAdapterDestroyedWithItsLoadsOutIsNeverCalledBack) {
    AddAdManager();
    scene.StepFrames(1);
    Destroy(scene.Find("AdManager"));
    scene.StepFrames(1);
    // Cleared after the frame that follows Destroy, so the lines of the start do not count and a
    // line from a late answer would stand out.
    log.Clear();
    Seconds(1.0f);
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(AdManager::Instance.Get(), nullptr);
}

TEST_F(GMATest, ARewardedVideoSeenWithoutAnAdManagerSaysNobodyCanPay) {
    SceneObject* object = scene.CreateObject("Adapter");
    object->AddComponent<GMA>()->testMode = true;
    Seconds(1.0f);
    adapter()->ShowRewarded();
    scene.StepFrames(1);
    // The video still loads and plays with the adapter alone. What is missing is someone to take
    // the reward, so it ends in an error and no grant.
    EXPECT_TRUE(log.Contains(Level::Error, "there is no ad manager to grant its reward"));
    EXPECT_TRUE(Granted().empty());
}

}  // namespace
}  // namespace rw::test
