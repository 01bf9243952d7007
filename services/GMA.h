#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/ads/BannerView.h"
#include "platform/ads/InterstitialAd.h"
#include "platform/ads/RewardedAd.h"
#include "platform/ads/RewardedInterstitialAd.h"
#include "platform/ads/TestAdUnits.h"
#include "services/AdBase.h"

namespace rw {

// The game's ad network adapter. Before the first frame it chooses the ad units (the public test units in test
// mode), starts the ads service and, without waiting for it, asks for one banner, one rewarded video, one
// interstitial and one rewarded interstitial. The interstitial and the rewarded video load again each time one
// closes or fails to open; a failed load is not retried. It writes what happens to the log and tells AdManager a
// rewarded video counts as seen once its impression is recorded, even if the player closes it early.
//
// It owns the ads it holds and destroys the old one before it asks for another of the same kind.
class GMA : public AdBase {
public:
    static constexpr std::string_view testInterstitialID = TestAdUnits::Interstitial;
    static constexpr std::string_view testRewardedID = TestAdUnits::Rewarded;
    static constexpr std::string_view testBannerID = TestAdUnits::Banner;
    static constexpr std::string_view testRewardedInsterstitialID = TestAdUnits::RewardedInterstitial;
    // The keyword the rewarded interstitial is asked for with.
    static constexpr std::string_view RewardedInterstitialKeyword = "driving puzzle";

    // What it holds now; each empty, or one ad.
    std::unique_ptr<BannerView> bannerView;
    std::unique_ptr<InterstitialAd> interstitialAd;
    std::unique_ptr<RewardedAd> rewardedAd;
    std::unique_ptr<RewardedInterstitialAd> rewardedInterstitialAd;

    void ShowInterstitial() override { ShowAd(); }
    void ShowRewarded() override { ShowRewardedAd(); }
    // No rewarded interstitial is ever asked for in the game; the one loaded at the start waits for a caller of
    // ShowRewardedInterstitialAd.
    void ShowRewardedInterstitial() override {}
    void ShowBanner() override;
    void HideBanner() override;

    void RequestBanner();
    void LoadInterstitialAd();
    void ShowAd();
    void LoadRewardedAd();
    void ShowRewardedAd();
    void LoadRewardedInterstitialAd();
    void ShowRewardedInterstitialAd();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void OnBannerAdLoaded();
    void OnBannerAdLoadFailed(const AdError& error);
    void InterstitialLoaded(std::unique_ptr<InterstitialAd> ad, const std::optional<AdError>& error);
    void RewardedLoaded(std::unique_ptr<RewardedAd> ad, const std::optional<AdError>& error);
    void RewardedInterstitialLoaded(std::unique_ptr<RewardedInterstitialAd> ad, const std::optional<AdError>& error);
    void RegisterEventHandlers(InterstitialAd& ad);
    void RegisterReloadHandler(InterstitialAd& ad);
    void RegisterEventHandlers(RewardedAd& ad);
    void RegisterReloadHandler(RewardedAd& ad);

    std::string _interstitialID;
    std::string _rewardedID;
    std::string _bannerID;
    std::string _rewardedInsterstitialID;
};

}  // namespace rw
