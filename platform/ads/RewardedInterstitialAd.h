#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/ads/AdRequest.h"
#include "platform/ads/FullScreenAd.h"

namespace rw {

// A rewarded ad that comes at a break in play, as an interstitial does, without the player asking for it.
class RewardedInterstitialAd final : public FullScreenAd {
public:
    using LoadCallback =
        std::function<void(std::unique_ptr<RewardedInterstitialAd> ad, const std::optional<AdError>& error)>;

    static void Load(const std::string& adUnitId, const AdRequest& request, LoadCallback callback);

    // `onReward` as for RewardedAd::Show.
    void Show(std::function<void(const Reward&)> onReward);

private:
    explicit RewardedInterstitialAd(ResponseInfo response);
};

}  // namespace rw
