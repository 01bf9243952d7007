/*
 * Hands a banner's calls on to the network it registered with when it was made. Network() is the
 * gate for those calls: it gives null once the banner is destroyed or the network has gone, and
 * they then do nothing, except that a load without a network logs an error.
 */
#include "platform/ads/BannerView.h"

#include <utility>

#include "platform/ads/LocalAdNetwork.h"
#include "platform/core/Log.h"

namespace rw {

BannerView::BannerView(std::string adUnitId, AdSize size, AdPosition position)
    : _adUnitId(std::move(adUnitId)), _size(size), _position(position) {
    if (LocalAdNetwork* network = LocalAdNetwork::Current()) {
        _network = network->Link();
        _id = network->Register(*this);
    }
}

BannerView::~BannerView() {
    Destroy();
}

LocalAdNetwork* BannerView::Network() const {
    if (_destroyed) {
        return nullptr;
    }
    const std::shared_ptr<LocalAdNetwork*> network = _network.lock();
    return network ? *network : nullptr;
}

void BannerView::LoadAd(const AdRequest& request) {
    if (LocalAdNetwork* network = Network()) {
        network->Load(*this, request);
    } else if (!_destroyed) {
        Log::Error("Ads: no scene is running, so the banner of unit '" + _adUnitId + "' cannot be loaded.");
    }
}

void BannerView::Show() {
    if (LocalAdNetwork* network = Network()) {
        network->SetVisible(*this, true);
    }
}

void BannerView::Hide() {
    if (LocalAdNetwork* network = Network()) {
        network->SetVisible(*this, false);
    }
}

void BannerView::Destroy() {
    // Fetched before the flag is set, because Network() returns null afterwards. A second call
    // therefore finds no network and doesn't unregister twice.
    LocalAdNetwork* network = Network();
    _destroyed = true;
    if (network != nullptr) {
        network->Forget(*this);
    }
}

}  // namespace rw
