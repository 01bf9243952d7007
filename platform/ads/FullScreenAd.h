#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/ads/AdActivity.h"
#include "platform/ads/AdCallbacks.h"
#include "platform/ads/AdError.h"
#include "platform/ads/AdRequest.h"
#include "platform/ads/AdValue.h"
#include "platform/ads/ResponseInfo.h"
#include "platform/ads/Reward.h"

namespace rw {

class LocalAdNetwork;

// What the interstitial, the rewarded and the rewarded-interstitial ads share: one loaded ad that can be shown
// once, the events it raises while it is up, and its response information. The game owns it (the load hands it
// over); destroying it, or Destroy(), takes it off the screen and silences it.
class FullScreenAd {
public:
    virtual ~FullScreenAd();
    FullScreenAd(const FullScreenAd&) = delete;
    FullScreenAd& operator=(const FullScreenAd&) = delete;

    // Loaded, not shown yet, not destroyed, and its network still running.
    bool CanShowAd() const;
    // Idempotent. The ad raises nothing afterwards.
    void Destroy();
    const ResponseInfo& GetResponseInfo() const { return _response; }
    AdActivity::Kind kind() const { return _kind; }

    AdCallbacks<const AdValue&> OnAdPaid;
    AdCallbacks<> OnAdImpressionRecorded;
    AdCallbacks<> OnAdClicked;
    AdCallbacks<> OnAdFullScreenContentOpened;
    AdCallbacks<> OnAdFullScreenContentClosed;
    AdCallbacks<const AdError&> OnAdFullScreenContentFailed;

protected:
    using Answer = std::function<void(const std::optional<AdError>& error, const ResponseInfo& response)>;

    // Sends a load to the running scene's network; without a running scene it is refused with an error in the log
    // and never answered.
    static void Request(AdActivity::Kind kind, const std::string& adUnitId, const AdRequest& request, Answer answer);
    // Registers with the running scene's network.
    FullScreenAd(AdActivity::Kind kind, ResponseInfo response);
    // Empty for an interstitial; a rewarded kind's reward callback otherwise.
    void ShowWith(std::function<void(const Reward&)> onReward);

private:
    friend class LocalAdNetwork;

    AdActivity::Kind _kind;
    ResponseInfo _response;
    std::weak_ptr<LocalAdNetwork*> _network;
    uint64_t _id = 0;
    bool _used = false;
    bool _destroyed = false;
};

}  // namespace rw
