#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/ads/AdRequest.h"
#include "platform/ads/FullScreenAd.h"

namespace rw {

// A full-screen ad shown between two moments of play.
class InterstitialAd final : public FullScreenAd {
public:
    // Receives the ad, or nothing and the error.
    using LoadCallback = std::function<void(std::unique_ptr<InterstitialAd> ad, const std::optional<AdError>& error)>;

    // Asks the running scene's network for one ad of `adUnitId`; the callback comes in a later frame.
    static void Load(const std::string& adUnitId, const AdRequest& request, LoadCallback callback);

    void Show();

private:
    explicit InterstitialAd(ResponseInfo response);
};

}  // namespace rw
