#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/ads/AdRequest.h"
#include "platform/ads/FullScreenAd.h"

namespace rw {

// A full-screen video the player chooses to watch for a reward.
class RewardedAd final : public FullScreenAd {
public:
    using LoadCallback = std::function<void(std::unique_ptr<RewardedAd> ad, const std::optional<AdError>& error)>;

    static void Load(const std::string& adUnitId, const AdRequest& request, LoadCallback callback);

    // `onReward` is called once the player has watched to the end of the countdown; not when they close it early.
    void Show(std::function<void(const Reward&)> onReward);

private:
    explicit RewardedAd(ResponseInfo response);
};

}  // namespace rw
