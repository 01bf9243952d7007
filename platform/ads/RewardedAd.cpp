/*
 * Turns the answer to a rewarded load into an owned ad or an error, and passes the reward handler
 * on to the base class when the ad is shown.
 */
#include "platform/ads/RewardedAd.h"

#include <utility>

namespace rw {

RewardedAd::RewardedAd(ResponseInfo response) : FullScreenAd(AdActivity::Kind::Rewarded, std::move(response)) {}

void RewardedAd::Load(const std::string& adUnitId, const AdRequest& request, LoadCallback callback) {
    Request(AdActivity::Kind::Rewarded, adUnitId, request,
            [callback = std::move(callback)](const std::optional<AdError>& error, const ResponseInfo& response) {
                if (error) {
                    callback(nullptr, error);
                    return;
                }
                // The constructor is private, so std::make_unique could not call it; this member's
                // lambda can.
                callback(std::unique_ptr<RewardedAd>(new RewardedAd(response)), std::nullopt);
            });
}

void RewardedAd::Show(std::function<void(const Reward&)> onReward) {
    ShowWith(std::move(onReward));
}

}  // namespace rw
