/*
 * Turns the answer to a load of this kind into an owned ad or an error, and passes the reward
 * handler on to the base class when the ad is shown.
 */
#include "platform/ads/RewardedInterstitialAd.h"

#include <utility>

namespace rw {

RewardedInterstitialAd::RewardedInterstitialAd(ResponseInfo response)
    : FullScreenAd(AdActivity::Kind::RewardedInterstitial, std::move(response)) {}

void RewardedInterstitialAd::Load(const std::string& adUnitId, const AdRequest& request, LoadCallback callback) {
    Request(AdActivity::Kind::RewardedInterstitial, adUnitId, request,
            [callback = std::move(callback)](const std::optional<AdError>& error, const ResponseInfo& response) {
                // The callback gets a null ad with the error, or an ad with no error.
                if (error) {
                    callback(nullptr, error);
                    return;
                }
                callback(std::unique_ptr<RewardedInterstitialAd>(new RewardedInterstitialAd(response)), std::nullopt);
            });
}

void RewardedInterstitialAd::Show(std::function<void(const Reward&)> onReward) {
    ShowWith(std::move(onReward));
}

}  // namespace rw
