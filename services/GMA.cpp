/*
 * Keeps one banner, one interstitial, one rewarded video and one rewarded interstitial ready to
 * show. Start chooses the ad unit ids and requests all four. A full-screen load empties its slot,
 * and the callback fills it again only on success; the show methods present what the slot holds.
 * Interstitials and rewarded videos load their successor when they close or fail to open. A
 * rewarded video's recorded impression is what leads, through AdBase, to the player's reward.
 */
#include "services/GMA.h"

#include <charconv>
#include <utility>

#include "platform/ads/Ads.h"
#include "platform/core/FloatText.h"
#include "platform/core/Log.h"
#include "platform/reflect/Reflect.h"

namespace rw {

RW_REFLECT(GMA) {
    Base<AdBase>();
}

namespace {

// A number as people write it: 10, 2.5, 1500000.
std::string Decimal(double number) {
    char buffer[32];
    // ToChars writes no terminating zero, so the string is built from the range up to end. Should
    // the conversion fail, std::to_string steps in with six decimals: 2.5 would read 2.500000.
    const auto [end, failure] = FloatText::ToChars(buffer, buffer + sizeof buffer, number);
    return failure == std::errc() ? std::string(buffer, end) : std::to_string(number);
}

std::string RewardLine(const char* which, const Reward& reward) {
    return std::string(which) + " rewarded the user. Type: " + reward.type + ", amount: " + Decimal(reward.amount) +
           ".";
}

std::string PaidLine(const char* which, const AdValue& value) {
    return std::string(which) + " paid " + std::to_string(value.value) + " " + value.currencyCode + ".";
}

}  // namespace

// The ids are copied before any request because the load methods read only the copies. Changing
// testMode or a public id afterwards has no effect on later reloads.
void GMA::Start() {
    if (testMode) {
        _interstitialID = testInterstitialID;
        _rewardedID = testRewardedID;
        _bannerID = testBannerID;
        _rewardedInsterstitialID = testRewardedInsterstitialID;
    } else {
        _interstitialID = interstitialID;
        _rewardedID = rewardedID;
        _bannerID = bannerID;
        _rewardedInsterstitialID = rewardedInsterstitialID;
    }
    Ads::Initialize([] {});
    RequestBanner();
    LoadRewardedAd();
    LoadInterstitialAd();
    LoadRewardedInterstitialAd();
}

// Frees the ads, and with them the handlers that hold this. Loads still under way are not stopped
// here; their callbacks find the adapter gone through their Ref.
void GMA::OnDestroy() {
    bannerView.reset();
    interstitialAd.reset();
    rewardedAd.reset();
    rewardedInterstitialAd.reset();
}

// Banner.

void GMA::RequestBanner() {
    // Reset first, since the assignment below would otherwise build the new view while the old one
    // still exists.
    bannerView.reset();
    bannerView = std::make_unique<BannerView>(
        _bannerID, AdSize::AnchoredAdaptive(AdSize::Orientation::Current, AdSize::FullWidth), AdPosition::Bottom);
    // Both handlers are attached before LoadAd, so the outcome cannot arrive unheard.
    bannerView->OnBannerAdLoaded.Add([this] { OnBannerAdLoaded(); });
    bannerView->OnBannerAdLoadFailed.Add([this](const AdError& error) { OnBannerAdLoadFailed(error); });
    bannerView->LoadAd(AdRequest{});
}

void GMA::OnBannerAdLoaded() {
    // The response may be absent; the log line then ends after the colon.
    const std::optional<ResponseInfo>& response = bannerView->GetResponseInfo();
    Log::Info("Banner view loaded an ad with response : " + (response ? response->ToString() : std::string()));
}

void GMA::OnBannerAdLoadFailed(const AdError& error) {
    Log::Error("Banner view failed to load an ad with error : " + error.ToString());
}

void GMA::ShowBanner() {
    if (bannerView) {
        bannerView->Show();
    }
}

void GMA::HideBanner() {
    if (bannerView) {
        bannerView->Hide();
    }
}

// Interstitial.

void GMA::LoadInterstitialAd() {
    // The old ad is destroyed before the new request, so the slot is empty while loading and
    // ShowAd reports that nothing is ready.
    if (interstitialAd) {
        interstitialAd->Destroy();
        interstitialAd.reset();
    }
    Log::Info("Loading the interstitial ad.");
    // The load may finish after this adapter is destroyed. The callback therefore holds a Ref and
    // checks it instead of capturing this; if the adapter is gone, the ad is released with the
    // callback's argument.
    const Ref<GMA> self = this;
    InterstitialAd::Load(_interstitialID, AdRequest{},
                         [self](std::unique_ptr<InterstitialAd> ad, const std::optional<AdError>& error) {
                             if (GMA* adapter = self.Get()) {
                                 adapter->InterstitialLoaded(std::move(ad), error);
                             }
                         });
}

void GMA::InterstitialLoaded(std::unique_ptr<InterstitialAd> ad, const std::optional<AdError>& error) {
    // An ad that comes together with an error is dropped too. The slot stays empty until a later
    // load succeeds.
    if (!ad || error) {
        Log::Error("interstitial ad failed to load an ad with error : " + (error ? error->ToString() : std::string()));
        return;
    }
    // Must come before the move, which leaves ad null.
    Log::Info("Interstitial ad loaded with response : " + ad->GetResponseInfo().ToString());
    interstitialAd = std::move(ad);
    // Handlers belong to the single ad object, so every newly loaded ad needs both registrations
    // again.
    RegisterEventHandlers(*interstitialAd);
    RegisterReloadHandler(*interstitialAd);
}

void GMA::ShowAd() {
    // CanShowAd is asked as well because a filled slot alone does not mean that the ad can still
    // be shown.
    if (!interstitialAd || !interstitialAd->CanShowAd()) {
        Log::Error("Interstitial ad is not ready yet.");
        return;
    }
    Log::Info("Showing interstitial ad.");
    interstitialAd->Show();
}

// These handlers only log and capture nothing; whatever acts on the adapter is in
// RegisterReloadHandler.
void GMA::RegisterEventHandlers(InterstitialAd& ad) {
    ad.OnAdPaid.Add([](const AdValue& value) { Log::Info(PaidLine("Interstitial ad", value)); });
    ad.OnAdImpressionRecorded.Add([] { Log::Info("Interstitial ad recorded an impression."); });
    ad.OnAdClicked.Add([] { Log::Info("Interstitial ad was clicked."); });
    ad.OnAdFullScreenContentOpened.Add([] { Log::Info("Interstitial ad full screen content opened."); });
    ad.OnAdFullScreenContentClosed.Add([] { Log::Info("Interstitial ad full screen content closed."); });
    ad.OnAdFullScreenContentFailed.Add([](const AdError& error) {
        Log::Error("Interstitial ad failed to open full screen content with error : " + error.ToString());
    });
}

// Keeps the slot supplied: a shown ad is used up, so closing it requests the next one. A failure
// to open does the same, as that ad is of no more use. Both events also have a logging handler
// from RegisterEventHandlers, so each is logged twice.
void GMA::RegisterReloadHandler(InterstitialAd& ad) {
    // The ads die with the adapter, so their handlers never outlive it.
    ad.OnAdFullScreenContentClosed.Add([this] {
        Log::Info("Interstitial Ad full screen content closed.");
        LoadInterstitialAd();
    });
    ad.OnAdFullScreenContentFailed.Add([this](const AdError& error) {
        Log::Error("Interstitial ad failed to open full screen content with error : " + error.ToString());
        LoadInterstitialAd();
    });
}

// Rewarded video.

void GMA::LoadRewardedAd() {
    // Same order as for the interstitial: empty the slot, then request, with a Ref guarding the
    // late callback.
    if (rewardedAd) {
        rewardedAd->Destroy();
        rewardedAd.reset();
    }
    const Ref<GMA> self = this;
    RewardedAd::Load(_rewardedID, AdRequest{},
                     [self](std::unique_ptr<RewardedAd> ad, const std::optional<AdError>& error) {
                         if (GMA* adapter = self.Get()) {
                             adapter->RewardedLoaded(std::move(ad), error);
                         }
                     });
}

void GMA::RewardedLoaded(std::unique_ptr<RewardedAd> ad, const std::optional<AdError>& error) {
    // A failed load is passed over without a log line, and the slot stays empty.
    if (!ad || error) {
        return;
    }
    rewardedAd = std::move(ad);
    RegisterEventHandlers(*rewardedAd);
    RegisterReloadHandler(*rewardedAd);
}

void GMA::ShowRewardedAd() {
    if (!rewardedAd || !rewardedAd->CanShowAd()) {
        return;
    }
    // This callback only logs the network's reward. The game's own reward comes from the
    // impression handler below; granting here as well would raise OnRewardGranted twice for one
    // video.
    rewardedAd->Show([](const Reward& reward) { Log::Info(RewardLine("Rewarded ad", reward)); });
}

void GMA::RegisterEventHandlers(RewardedAd& ad) {
    ad.OnAdPaid.Add([](const AdValue& value) { Log::Info(PaidLine("Rewarded ad", value)); });
    // The reward is paid as soon as the video has been seen at all, not only when it is watched to the end.
    ad.OnAdImpressionRecorded.Add([this] { RewardedVideoWatched(); });
}

void GMA::RegisterReloadHandler(RewardedAd& ad) {
    // The reload hangs on closing, not on the impression, because the ad is still on screen when
    // the impression is recorded and loading destroys it.
    ad.OnAdFullScreenContentClosed.Add([this] {
        Log::Info("Rewarded Ad full screen content closed.");
        LoadRewardedAd();
    });
    ad.OnAdFullScreenContentFailed.Add([this](const AdError& error) {
        Log::Error("Rewarded ad failed to open full screen content with error : " + error.ToString());
        LoadRewardedAd();
    });
}

// Rewarded interstitial.

void GMA::LoadRewardedInterstitialAd() {
    if (rewardedInterstitialAd) {
        rewardedInterstitialAd->Destroy();
        rewardedInterstitialAd.reset();
    }
    Log::Info("Loading the rewarded interstitial ad.");
    // A named request, unlike the other loads, because a keyword has to be added before it is
    // sent.
    AdRequest request;
    request.keywords.emplace_back(RewardedInterstitialKeyword);
    const Ref<GMA> self = this;
    RewardedInterstitialAd::Load(
        _rewardedInsterstitialID, request,
        [self](std::unique_ptr<RewardedInterstitialAd> ad, const std::optional<AdError>& error) {
            if (GMA* adapter = self.Get()) {
                adapter->RewardedInterstitialLoaded(std::move(ad), error);
            }
        });
}

void GMA::RewardedInterstitialLoaded(std::unique_ptr<RewardedInterstitialAd> ad, const std::optional<AdError>& error) {
    if (!ad || error) {
        Log::Error("rewarded interstitial ad failed to load an ad with error : " +
                   (error ? error->ToString() : std::string()));
        return;
    }
    // Logged while ad still owns the object; after the move below it is null.
    Log::Info("Rewarded interstitial ad loaded with response : " + ad->GetResponseInfo().ToString());
    rewardedInterstitialAd = std::move(ad);
}

void GMA::ShowRewardedInterstitialAd() {
    // Returns without a log line when nothing is ready, as ShowRewardedAd does, whereas ShowAd
    // logs an error.
    if (!rewardedInterstitialAd || !rewardedInterstitialAd->CanShowAd()) {
        return;
    }
    rewardedInterstitialAd->Show(
        [](const Reward& reward) { Log::Info(RewardLine("Rewarded interstitial ad", reward)); });
}

}  // namespace rw
