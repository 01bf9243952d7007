/*
 * Exercises the local ad network through the same ad classes a game uses: loads, shows, rewards,
 * banners and the ads drawn on the screen. Calls only start things; answers and events arrive
 * while the scene steps frames, so the tests call, step, and then compare. Two logs are compared:
 * the events an ad's own handlers raise, and the activity records kept outside the ads. With the
 * settings used here a load is answered after half a second and a full-screen ad runs for two.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/ads/BannerView.h"
#include "platform/ads/InterstitialAd.h"
#include "platform/ads/LocalAdNetwork.h"
#include "platform/ads/RewardedAd.h"
#include "platform/ads/RewardedInterstitialAd.h"
#include "platform/ads/TestAdUnits.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "tests/support/AdActivityRecorder.h"
#include "tests/support/EngineGlobals.h"

namespace rw {
namespace {

using Kind = AdActivity::Kind;

// A scene with nothing in it but its ad network, stepped at 60 frames a second.
class LocalAdNetworkTest : public ::testing::Test {
protected:
    // Engine state is global and outlives a test, so each one starts from a reset.
    void SetUp() override { test::ResetEngineGlobals(); }

    // Starts from fresh settings, so whatever is not set here, such as the latency and the
    // duration, keeps its default. The frame counts in the tests rely on those defaults.
    void Configure(float fillRate, bool failToOpen = false, bool closesItself = true) {
        LocalAdNetwork::Settings settings;
        settings.fillRate = fillRate;
        settings.failToOpen = failToOpen;
        settings.closesItself = closesItself;
        network().Configure(settings);
    }
    LocalAdNetwork& network() { return scene.System<LocalAdNetwork>(); }
    // Adding a half before the cast rounds to the nearest frame; without it a product that lands
    // just under a whole number would lose one. 1.9 s gives 114 frames and 0.1 s gives 6, together
    // the 120 of two seconds.
    void Seconds(float seconds) { scene.StepFrames(static_cast<int>(seconds * 60.0f + 0.5f)); }

    // Loads an interstitial of `unit` and keeps what the answer brought.
    void LoadInterstitial(const std::string& unit = std::string(TestAdUnits::Interstitial)) {
        // The answer runs in a later frame and owns the ad it brings, so the ad has to be moved
        // out or it would die with the callback. On a failure the pointer is null and the error is
        // set. A second load replaces the ad kept from the first.
        InterstitialAd::Load(unit, AdRequest{}, [this](std::unique_ptr<InterstitialAd> ad, const auto& error) {
            ++answers;
            interstitial = std::move(ad);
            loadError = error;
        });
    }
    // Loads a rewarded ad and shows it as soon as it comes, counting its rewards and its events.
    void ShowRewardedWhenLoaded() {
        // Needs settings that fill the load, since the answer uses the ad straight away. The
        // handlers are attached before Show so that no event is missed. The opening is not
        // recorded, which is why the expected lists of rewarded ads begin with the impression.
        RewardedAd::Load(
            std::string(TestAdUnits::Rewarded), AdRequest{}, [this](std::unique_ptr<RewardedAd> ad, const auto&) {
                rewarded = std::move(ad);
                rewarded->OnAdImpressionRecorded.Add([this] { events.push_back("impression"); });
                rewarded->OnAdFullScreenContentClosed.Add([this] { events.push_back("closed"); });
                rewarded->Show([this](const Reward& reward) { events.push_back("reward " + reward.type); });
            });
    }
    // Handlers add up, so watching one ad twice would double its entries. A failure is kept as the
    // number of its code, which lets a test compare the reason as text.
    void Watch(FullScreenAd& ad) {
        ad.OnAdFullScreenContentOpened.Add([this] { events.push_back("opened"); });
        ad.OnAdImpressionRecorded.Add([this] { events.push_back("impression"); });
        ad.OnAdPaid.Add([this](const AdValue& value) { events.push_back("paid " + value.currencyCode); });
        ad.OnAdFullScreenContentClosed.Add([this] { events.push_back("closed"); });
        ad.OnAdFullScreenContentFailed.Add(
            [this](const AdError& error) { events.push_back("failed " + std::to_string(int(error.code))); });
    }

    // Declared before the ads, so it is destroyed after them and the network still exists while
    // they are let go.
    Scene scene;
    test::AdActivityRecorder activity;
    // Counts the answers to interstitial loads, with or without an ad.
    int answers = 0;
    std::unique_ptr<InterstitialAd> interstitial;
    std::unique_ptr<RewardedAd> rewarded;
    std::optional<AdError> loadError;
    // Entries from the watched ads in the order they were raised, shared by the interstitial and
    // the rewarded ad.
    std::vector<std::string> events;
};

TEST_F(LocalAdNetworkTest, AnswersALoadAfterTheLatencyInTheFrameNeverInsideTheCall) {
    scene.StepFrames(1);
    LoadInterstitial();
    EXPECT_EQ(answers, 0) << "not from inside the load";
    // 29 frames are about 0.48 s and the thirtieth makes half a second, so an answer one frame
    // early or late fails the test.
    scene.StepFrames(29);
    EXPECT_EQ(answers, 0) << "29 frames are short of half a second";
    scene.StepFrames(1);
    ASSERT_EQ(answers, 1);
    ASSERT_TRUE(interstitial);
    EXPECT_TRUE(interstitial->CanShowAd());
    EXPECT_EQ(interstitial->GetResponseInfo().adUnitId, TestAdUnits::Interstitial);
    EXPECT_TRUE(interstitial->GetResponseInfo().testUnit);
    EXPECT_EQ(activity.records, (std::vector<std::string>{"interstitial load", "interstitial loaded"}));
}

// Real time: a paused game (time scale 0) still gets its answers.
TEST_F(LocalAdNetworkTest, AnswersWhileTheGameStandsStill) {
    // The scale is global, so it is put back before the check.
    Time::timeScale = 0.0f;
    LoadInterstitial();
    Seconds(0.5f);
    Time::timeScale = 1.0f;
    EXPECT_EQ(answers, 1);
}

struct LoadCase {
    const char* name;
    Kind kind;
    const char* unit;
    float fillRate;
    // Nothing: an ad comes back.
    std::optional<AdError::Code> error;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name on a failure
// instead of its raw bytes.
void PrintTo(const LoadCase& value, std::ostream* out) {
    *out << value.name;
}

class LoadAnswerTest : public LocalAdNetworkTest, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(LoadAnswerTest, BringsAnAdOrTheError) {
    const LoadCase& wanted = GetParam();
    Configure(wanted.fillRate);
    bool gotAd = false;
    std::optional<AdError> error;
    // Generic because each kind of ad hands over its own pointer type. It holds references to the
    // two locals, so the answer has to come before the test body ends, which the half second below
    // sees to.
    const auto keep = [&](auto ad, const std::optional<AdError>& why) {
        gotAd = ad != nullptr;
        error = why;
    };
    switch (wanted.kind) {
        case Kind::Interstitial:
            InterstitialAd::Load(wanted.unit, AdRequest{}, keep);
            break;
        case Kind::Rewarded:
            RewardedAd::Load(wanted.unit, AdRequest{}, keep);
            break;
        // Takes the remaining kind in the table, the rewarded interstitial.
        default:
            RewardedInterstitialAd::Load(wanted.unit, AdRequest{}, keep);
            break;
    }
    Seconds(0.5f);
    // An ad and an error exclude each other: the case without an error has to bring an ad, the
    // others null.
    EXPECT_EQ(gotAd, !wanted.error);
    ASSERT_EQ(error.has_value(), wanted.error.has_value());
    if (error) {
        EXPECT_EQ(error->code, *wanted.error);
        EXPECT_FALSE(error->message.empty());
    }
    const std::string kind(AdActivity::Name(wanted.kind));
    // A request refused for its unit is recorded like one without fill: first the load, then the
    // failure. For "emptyUnit" that is "interstitial load", "interstitial failed".
    EXPECT_EQ(activity.records,
              (std::vector<std::string>{kind + " load", kind + (wanted.error ? " failed" : " loaded")}));
}

INSTANTIATE_TEST_SUITE_P(
    Table, LoadAnswerTest,
    ::testing::Values(
        LoadCase{"testUnit", Kind::Rewarded, "ca-app-pub-3940256099942544/5224354917", 1.0f, std::nullopt},
        LoadCase{"ownUnit", Kind::Interstitial, "game/interstitial", 1.0f, std::nullopt},
        LoadCase{"noFill", Kind::Interstitial, "ca-app-pub-3940256099942544/1033173712", 0.0f, AdError::Code::NoFill},
        LoadCase{"emptyUnit", Kind::Interstitial, "", 1.0f, AdError::Code::InvalidRequest},
        // The banner's test unit serves no interstitials.
        LoadCase{"testUnitOfAnotherKind", Kind::Interstitial, "ca-app-pub-3940256099942544/6300978111", 1.0f,
                 AdError::Code::InvalidRequest},
        LoadCase{"rewardedInterstitial", Kind::RewardedInterstitial, "ca-app-pub-3940256099942544/5354046379", 1.0f,
                 std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

// The fill rate is spread evenly rather than drawn at random, so the outcome can be compared
// exactly: at 0.5 the first and third loads fail, the second and fourth fill. The four load
// records come first because no answer arrives before a frame is stepped.
TEST_F(LocalAdNetworkTest, AFillRateOfAHalfFillsEverySecondLoad) {
    Configure(0.5f);
    for (int i = 0; i < 4; ++i) {
        LoadInterstitial();
    }
    Seconds(0.5f);
    EXPECT_EQ(activity.Of("interstitial"),
              (std::vector<std::string>{"interstitial load", "interstitial load", "interstitial load",
                                        "interstitial load", "interstitial failed", "interstitial loaded",
                                        "interstitial failed", "interstitial loaded"}));
}

TEST_F(LocalAdNetworkTest, AShownInterstitialOpensRecordsItsImpressionAndClosesItselfAfterTheDuration) {
    LoadInterstitial();
    Seconds(0.5f);
    ASSERT_TRUE(interstitial);
    Watch(*interstitial);
    // Drops the records of the load, so the final comparison starts at the show.
    activity.records.clear();
    interstitial->Show();
    EXPECT_FALSE(interstitial->CanShowAd()) << "an ad shows once";
    EXPECT_TRUE(events.empty()) << "not from inside the show";
    // The ad opens in the frame after the show, and its impression and payment come in that same
    // frame.
    scene.StepFrames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"opened", "impression", "paid USD"}));
    ASSERT_TRUE(network().fullScreenAd());
    EXPECT_EQ(network().fullScreenAd()->kind, Kind::Interstitial);
    // 114 of the 120 frames that the ad stays up; the 6 frames of the next 0.1 s close it.
    Seconds(1.9f);
    EXPECT_EQ(events.size(), 3u) << "still up";
    Seconds(0.1f);
    EXPECT_EQ(events.back(), "closed");
    EXPECT_FALSE(network().fullScreenAd());
    EXPECT_EQ(activity.records,
              (std::vector<std::string>{"interstitial show", "interstitial impression", "interstitial close"}));
}

// How to bring a show to be refused: a network told to fail, an ad shown before, or another ad on
// the screen. The code is the reason the ad must then report.
struct RefusedShowCase {
    const char* name;
    bool failToOpen;
    bool showTwice;
    bool anotherOnScreen;
    AdError::Code code;
};

void PrintTo(const RefusedShowCase& value, std::ostream* out) {
    *out << value.name;
}

class RefusedShowTest : public LocalAdNetworkTest, public ::testing::WithParamInterface<RefusedShowCase> {};

TEST_P(RefusedShowTest, FailsToOpenWithTheReasonInALaterFrame) {
    const RefusedShowCase& wanted = GetParam();
    Configure(1.0f, wanted.failToOpen);
    LoadInterstitial();
    // Both loads are answered within the same half second, and the rewarded ad shows itself from
    // its answer. It therefore holds the screen when the interstitial tries.
    if (wanted.anotherOnScreen) {
        ShowRewardedWhenLoaded();
    }
    Seconds(0.5f);
    ASSERT_TRUE(interstitial);
    // Uses the ad up with a complete first showing, so the second is refused for being used and
    // not because the first is still up.
    if (wanted.showTwice) {
        interstitial->Show();
        Seconds(2.0f);
    }
    // One more frame finishes what was set up: the first showing needs one frame to open plus 120
    // to run, and the rewarded ad needs a frame to open.
    scene.StepFrames(1);
    // Cleared after that frame, as it may have added the rewarded ad's impression.
    events.clear();
    Watch(*interstitial);
    activity.records.clear();
    interstitial->Show();
    EXPECT_TRUE(events.empty());
    scene.StepFrames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"failed " + std::to_string(int(wanted.code))}));
    // Filtered by kind, so records of the rewarded ad on the screen cannot get in.
    EXPECT_EQ(activity.Of("interstitial"),
              (std::vector<std::string>{"interstitial show", "interstitial failed-to-open"}));
}

INSTANTIATE_TEST_SUITE_P(
    Table, RefusedShowTest,
    ::testing::Values(RefusedShowCase{"toldToFail", true, false, false, AdError::Code::FailedToOpen},
                      RefusedShowCase{"shownAlready", false, true, false, AdError::Code::AlreadyUsed},
                      RefusedShowCase{"oneAtATime", false, false, true, AdError::Code::AnotherAdShowing}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LocalAdNetworkTest, ARewardedAdGivesItsRewardAtTheEndOfTheCountdownThenCloses) {
    ShowRewardedWhenLoaded();
    Seconds(0.5f);
    // The answer at half a second calls Show, and the ad opens one frame later, so nearly the
    // whole two-second countdown is left here.
    scene.StepFrames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"impression"}));
    ASSERT_TRUE(network().fullScreenAd());
    EXPECT_GT(network().fullScreenAd()->secondsLeft, 1.9f);
    Seconds(2.0f);
    // "reward reward" is the helper's prefix followed by the reward's type, which is also
    // "reward". The order matters: the reward comes before the closing.
    EXPECT_EQ(events, (std::vector<std::string>{"impression", "reward reward", "closed"}));
}

// The player at the window closes it early: the impression stands, the reward of the countdown never comes.
TEST_F(LocalAdNetworkTest, ARewardedAdClosedEarlyGivesNoRewardOfItsOwn) {
    Configure(1.0f, false, false);
    ShowRewardedWhenLoaded();
    // Half of this second goes to the load, so the ad is closed about half a second into its
    // two-second countdown.
    Seconds(1.0f);
    // The first call accepts the close and the second finds it under way. The handlers hear of it
    // in the next frame, and the five seconds after that would be ample for a late reward to show
    // up.
    EXPECT_TRUE(network().CloseFullScreenAd());
    EXPECT_FALSE(network().CloseFullScreenAd()) << "closing already";
    scene.StepFrames(1);
    Seconds(5.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"impression", "closed"}));
    EXPECT_EQ(activity.Of("rewarded"), (std::vector<std::string>{"rewarded load", "rewarded loaded", "rewarded show",
                                                                 "rewarded impression", "rewarded close"}));
}

TEST_F(LocalAdNetworkTest, WithoutAPlayerToCloseItTheAdStaysUp) {
    Configure(1.0f, false, false);
    LoadInterstitial();
    Seconds(0.5f);
    interstitial->Show();
    // Thirty times the duration, so nothing but a close request can be what ends an ad in this
    // mode.
    Seconds(60.0f);
    EXPECT_TRUE(network().fullScreenAd());
}

// The game loads the next ad from the closing handler, which destroys the one being closed.
TEST_F(LocalAdNetworkTest, AHandlerMayDestroyItsOwnAdAndTheRestOfItsHandlersAreSkipped) {
    LoadInterstitial();
    Seconds(0.5f);
    int after = 0;
    // The first handler frees the ad together with the handler list being run. The second must not
    // be called afterwards, which would mean reading freed memory.
    interstitial->OnAdFullScreenContentClosed.Add([this] { interstitial.reset(); });
    interstitial->OnAdFullScreenContentClosed.Add([&after] { ++after; });
    interstitial->Show();
    // 126 frames, a few more than the 121 needed to open and run out.
    Seconds(2.1f);
    EXPECT_FALSE(interstitial);
    EXPECT_EQ(after, 0);
}

TEST_F(LocalAdNetworkTest, ADestroyedAdLeavesTheScreenAndRaisesNothingMore) {
    LoadInterstitial();
    Seconds(0.5f);
    Watch(*interstitial);
    interstitial->Show();
    scene.StepFrames(1);
    // Takes effect inside the call: the screen is free before another frame is stepped. The
    // network records a close, but the ad's own closed handler stays silent even after the three
    // seconds below.
    interstitial->Destroy();
    EXPECT_FALSE(interstitial->CanShowAd());
    EXPECT_FALSE(network().fullScreenAd());
    Seconds(3.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"opened", "impression", "paid USD"}));
    EXPECT_EQ(activity.records.back(), "interstitial close");
}

TEST_F(LocalAdNetworkTest, AnAdLetGoBeforeItsAnswerIsNeverHandedOver) {
    std::unique_ptr<BannerView> banner =
        std::make_unique<BannerView>(std::string(TestAdUnits::Banner), AdSize{1080, 90}, AdPosition::Bottom);
    int loaded = 0;
    banner->OnBannerAdLoaded.Add([&loaded] { ++loaded; });
    banner->LoadAd(AdRequest{});
    // Drops the banner while its load is pending. The answer is then neither delivered nor
    // recorded, so the load stays the last record.
    banner.reset();
    Seconds(1.0f);
    EXPECT_EQ(loaded, 0);
    EXPECT_EQ(activity.records, (std::vector<std::string>{"banner load"}));
}

TEST_F(LocalAdNetworkTest, ABannerIsOnTheScreenFromItsLoadUntilHidden) {
    BannerView banner(std::string(TestAdUnits::Banner), AdSize{1080, 90}, AdPosition::Bottom);
    int loaded = 0;
    banner.OnBannerAdLoaded.Add([&loaded] { ++loaded; });
    banner.LoadAd(AdRequest{});
    // The banner shows itself once its ad arrives; no call to Show is needed for the first
    // appearance.
    EXPECT_TRUE(network().bannersOnScreen().empty()) << "nothing to show before the ad";
    Seconds(0.5f);
    EXPECT_EQ(loaded, 1);
    ASSERT_TRUE(banner.GetResponseInfo());
    EXPECT_EQ(network().bannersOnScreen().size(), 1u);
    banner.Hide();
    // Hiding a hidden banner changes nothing: the records below hold a single "banner close".
    // Showing it again adds "banner show" but no second impression.
    banner.Hide();
    EXPECT_TRUE(network().bannersOnScreen().empty());
    banner.Show();
    EXPECT_EQ(network().bannersOnScreen().size(), 1u);
    EXPECT_EQ(activity.records, (std::vector<std::string>{"banner load", "banner loaded", "banner impression",
                                                          "banner close", "banner show"}));
}

TEST_F(LocalAdNetworkTest, ABannerWithoutFillReportsTheError) {
    Configure(0.0f);
    BannerView banner(std::string(TestAdUnits::Banner), AdSize{1080, 90}, AdPosition::Bottom);
    std::optional<AdError> error;
    banner.OnBannerAdLoadFailed.Add([&error](const AdError& why) { error = why; });
    banner.LoadAd(AdRequest{});
    Seconds(0.5f);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->code, AdError::Code::NoFill);
    // After a failed load there is no response info, and nothing takes up space on the screen.
    EXPECT_FALSE(banner.GetResponseInfo());
    EXPECT_TRUE(network().bannersOnScreen().empty());
}

TEST_F(LocalAdNetworkTest, KeepsEveryLoadWithItsKeywords) {
    AdRequest request;
    request.keywords = {"puzzle"};
    // The request is kept during the call itself, so no frame is stepped, and the empty callback
    // shows that the answer plays no part.
    RewardedInterstitialAd::Load("unit", request, [](auto, const auto&) {});
    ASSERT_EQ(network().loads().size(), 1u);
    EXPECT_EQ(network().loads()[0].kind, Kind::RewardedInterstitial);
    EXPECT_EQ(network().loads()[0].adUnitId, "unit");
    EXPECT_EQ(network().loads()[0].keywords, (std::vector<std::string>{"puzzle"}));
}

// What a windowed run draws: every ad on the screen marked as a test ad, and a close button the player can tap.
TEST_F(LocalAdNetworkTest, OnTheScreenAdsAreMarkedAsTestAdsAndTheCloseButtonClosesThem) {
    Configure(1.0f, false, false);
    // Turned on before the ads are loaded, so the objects looked up below by their scene paths get
    // built.
    network().ShowOnScreen();
    BannerView banner(std::string(TestAdUnits::Banner), AdSize{1080, 90}, AdPosition::Bottom);
    banner.LoadAd(AdRequest{});
    ShowRewardedWhenLoaded();
    Seconds(0.5f);
    SceneObject* strip = scene.Find("Test Banner/Strip/Badge/Text");
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(strip->GetComponent<Label>()->text, "TEST AD");
    ASSERT_NE(scene.Find("Test Ad/Badge/Text"), nullptr);
    EXPECT_EQ(scene.Find("Test Ad/Badge/Text")->GetComponent<Label>()->text, "TEST AD");
    EXPECT_EQ(scene.Find("Test Ad/Title")->GetComponent<Label>()->text, "Rewarded video");
    // This pointer belongs to the ad's object in the scene, so it may be read only while the ad is
    // up. The ad does not close itself here, which keeps it valid past the end of the countdown.
    Label* countdown = scene.Find("Test Ad/Countdown")->GetComponent<Label>();
    EXPECT_EQ(countdown->text, "Reward in 2 s");
    Seconds(2.0f);
    EXPECT_EQ(countdown->text, "Reward earned");

    EXPECT_TRUE(scene.System<Input>().Tap(*scene.Find("Test Ad/CloseButton")->GetComponent<Button>()));
    // The tap is answered in steps: one frame raises the closed event and the next removes the
    // ad's objects, hence the two single frames.
    scene.StepFrames(1);
    EXPECT_EQ(events.back(), "closed");
    scene.StepFrames(1);
    EXPECT_EQ(scene.Find("Test Ad"), nullptr);
    banner.Hide();
    scene.StepFrames(1);
    EXPECT_EQ(scene.Find("Test Banner"), nullptr);
}

struct SizeCase {
    const char* name;
    AdSize::Orientation orientation;
    int32_t width;
    int32_t screenWidth;
    int32_t screenHeight;
    AdSize expected;
};

void PrintTo(const SizeCase& value, std::ostream* out) {
    *out << value.name;
}

class AdaptiveSizeTest : public ::testing::TestWithParam<SizeCase> {
protected:
    // The tests set the global screen size, which would otherwise carry over into the tests that
    // follow.
    void TearDown() override { test::ResetEngineGlobals(); }
};

TEST_P(AdaptiveSizeTest, SpansTheWidthAndSuitsTheOrientation) {
    const SizeCase& wanted = GetParam();
    Screen::SetSize(wanted.screenWidth, wanted.screenHeight);
    const AdSize size = AdSize::AnchoredAdaptive(wanted.orientation, wanted.width);
    EXPECT_EQ(size.width, wanted.expected.width);
    EXPECT_EQ(size.height, wanted.expected.height);
}

// FullWidth stands for the width of the screen, so the same request gives 1080 in portrait and
// 1920 in landscape. The last case asks for 320 on a screen of 1080 and keeps the width it asked
// for, at a height of 50.
INSTANTIATE_TEST_SUITE_P(
    Table, AdaptiveSizeTest,
    ::testing::Values(
        SizeCase{"portraitFullWidth", AdSize::Orientation::Current, AdSize::FullWidth, 1080, 1920, {1080, 90}},
        SizeCase{"landscapeFullWidth", AdSize::Orientation::Current, AdSize::FullWidth, 1920, 1080, {1920, 96}},
        SizeCase{"narrowKeepsTheMinimum", AdSize::Orientation::Portrait, 320, 1080, 1920, {320, 50}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace rw
