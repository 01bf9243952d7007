#pragma once

#include <string>

#include "platform/core/Component.h"

namespace rw {

// The base of the ad network adapters. AdManager talks to its adapter only through these operations, which do
// nothing here; an adapter overrides the ones its network supports. The ad units are designer settings that the
// adapter reads once before the first frame.
class AdBase : public Component {
public:
    // Use the ad network's public test units instead of the game's own.
    bool testMode = false;
    std::string interstitialID;
    std::string rewardedID;
    std::string bannerID;
    std::string rewardedInsterstitialID;

    virtual void ShowInterstitial() {}
    virtual void ShowRewarded() {}
    virtual void ShowRewardedInterstitial() {}
    virtual void ShowBanner() {}
    virtual void HideBanner() {}
    virtual void LoadBanner() {}
    virtual void LoadRewarded() {}
    virtual void LoadInterstitial() {}
    virtual void LoadRewardedInterstitial() {}

protected:
    // A rewarded video counts as seen: AdManager grants the reward it was shown for.
    void RewardedVideoWatched();
};

}  // namespace rw
