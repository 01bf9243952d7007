/*
 * Passes the game's start-up call to the running scene's ad network; without a scene it logs an
 * error and drops the callback uncalled.
 */
#include "platform/ads/Ads.h"

#include <utility>

#include "platform/ads/LocalAdNetwork.h"
#include "platform/core/Log.h"

namespace rw {

void Ads::Initialize(std::function<void()> onInitialized) {
    LocalAdNetwork* network = LocalAdNetwork::Current();
    if (network == nullptr) {
        Log::Error("Ads: no scene is running, so the ad network cannot be initialised.");
        return;
    }
    network->Initialize(std::move(onInitialized));
}

}  // namespace rw
