/*
 * Ties a loaded full-screen ad to the network that was running when it was made. Request comes
 * first and needs no ad object; the ad is constructed from the answer, registers itself, and from
 * then on reaches the network through a weak link, which makes showing or destroying it harmless
 * after the network has ended.
 */
#include "platform/ads/FullScreenAd.h"

#include <utility>

#include "platform/ads/LocalAdNetwork.h"
#include "platform/core/Log.h"

namespace rw {

FullScreenAd::FullScreenAd(AdActivity::Kind kind, ResponseInfo response) : _kind(kind), _response(std::move(response)) {
    if (LocalAdNetwork* network = LocalAdNetwork::Current()) {
        _network = network->Link();
        _id = network->Register(*this);
    }
}

void FullScreenAd::Request(AdActivity::Kind kind, const std::string& adUnitId, const AdRequest& request,
                           Answer answer) {
    LocalAdNetwork* network = LocalAdNetwork::Current();
    if (network == nullptr) {
        Log::Error("Ads: no scene is running, so the " + std::string(AdActivity::Name(kind)) + " ad of unit '" +
                   adUnitId + "' cannot be loaded.");
        return;
    }
    network->Load(kind, adUnitId, request, std::move(answer));
}

FullScreenAd::~FullScreenAd() {
    Destroy();
}

bool FullScreenAd::CanShowAd() const {
    return !_used && !_destroyed && !_network.expired();
}

void FullScreenAd::Destroy() {
    if (_destroyed) {
        return;
    }
    _destroyed = true;
    if (const std::shared_ptr<LocalAdNetwork*> network = _network.lock()) {
        (*network)->Forget(*this);
    }
}

// Doesn't test whether the ad was used: the network decides that and reports a refusal through
// OnAdFullScreenContentFailed.
void FullScreenAd::ShowWith(std::function<void(const Reward&)> onReward) {
    if (_destroyed) {
        return;
    }
    if (const std::shared_ptr<LocalAdNetwork*> network = _network.lock()) {
        (*network)->Show(*this, std::move(onReward));
    }
}

}  // namespace rw
