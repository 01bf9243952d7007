/*
 * Registers the ad settings under their field names and passes a watched rewarded video on to the
 * live AdManager.
 */
#include "services/AdBase.h"

#include "platform/core/Log.h"
#include "platform/reflect/Reflect.h"
#include "services/AdManager.h"

namespace rw {

RW_REFLECT(AdBase) {
    Field("testMode", &AdBase::testMode).Heading("Base Class").Hint("Enable when testing ads.");
    Field("interstitialID", &AdBase::interstitialID);
    Field("rewardedID", &AdBase::rewardedID);
    Field("bannerID", &AdBase::bannerID);
    Field("rewardedInsterstitialID", &AdBase::rewardedInsterstitialID);
}

void AdBase::RewardedVideoWatched() {
    AdManager* manager = AdManager::Instance.Get();
    if (manager == nullptr) {
        // The video was seen, but there is nobody to pay the player.
        Log::Error("A rewarded video was watched, but there is no ad manager to grant its reward.");
        return;
    }
    // No reward is passed along: the manager remembers the one given to its last ShowRewardedAd
    // call.
    manager->GrantReward();
}

}  // namespace rw
