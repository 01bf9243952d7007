#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/ads/AdCallbacks.h"
#include "platform/ads/AdError.h"
#include "platform/ads/AdPosition.h"
#include "platform/ads/AdRequest.h"
#include "platform/ads/AdSize.h"
#include "platform/ads/ResponseInfo.h"

namespace rw {

class LocalAdNetwork;

// A banner along one edge of the screen, on the running scene's network. It is not hidden when made, so it is on
// the screen from the moment an ad has loaded into it until Hide (or Destroy).
class BannerView {
public:
    BannerView(std::string adUnitId, AdSize size, AdPosition position);
    ~BannerView();
    BannerView(const BannerView&) = delete;
    BannerView& operator=(const BannerView&) = delete;

    AdCallbacks<> OnBannerAdLoaded;
    AdCallbacks<const AdError&> OnBannerAdLoadFailed;

    // Loads an ad into the banner; the callbacks come in a later frame.
    void LoadAd(const AdRequest& request);
    void Show();
    void Hide();
    // Idempotent: takes the banner off the screen and silences it.
    void Destroy();
    // The loaded ad's response; nothing before the first ad has loaded.
    const std::optional<ResponseInfo>& GetResponseInfo() const { return _response; }

    const std::string& adUnitId() const { return _adUnitId; }
    const AdSize& size() const { return _size; }
    AdPosition position() const { return _position; }
    bool hidden() const { return _hidden; }
    bool loaded() const { return _response.has_value(); }

private:
    friend class LocalAdNetwork;

    LocalAdNetwork* Network() const;

    std::string _adUnitId;
    AdSize _size;
    AdPosition _position;
    std::weak_ptr<LocalAdNetwork*> _network;
    uint64_t _id = 0;
    std::optional<ResponseInfo> _response;
    bool _hidden = false;
    // Set once the loaded ad has been on the screen; a new ad counts again.
    bool _impressionRecorded = false;
    bool _destroyed = false;
};

}  // namespace rw
