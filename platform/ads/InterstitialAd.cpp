/*
 * Fixes the shared full-screen ad to the interstitial kind: Load wraps the game's callback so that
 * a successful answer becomes an owned ad, and Show passes no reward handler.
 */
#include "platform/ads/InterstitialAd.h"

#include <utility>

namespace rw {

InterstitialAd::InterstitialAd(ResponseInfo response)
    : FullScreenAd(AdActivity::Kind::Interstitial, std::move(response)) {}

void InterstitialAd::Load(const std::string& adUnitId, const AdRequest& request, LoadCallback callback) {
    Request(AdActivity::Kind::Interstitial, adUnitId, request,
            [callback = std::move(callback)](const std::optional<AdError>& error, const ResponseInfo& response) {
                if (error) {
                    callback(nullptr, error);
                    return;
                }
                // Uses new directly because the constructor is private and std::make_unique
                // couldn't reach it.
                callback(std::unique_ptr<InterstitialAd>(new InterstitialAd(response)), std::nullopt);
            });
}

void InterstitialAd::Show() {
    ShowWith(nullptr);
}

}  // namespace rw
