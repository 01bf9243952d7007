/*
 * Paces interstitials and passes ad requests on to one adapter. FixedUpdate counts time until an
 * interstitial is due, and a level completion or a pause then uses it up and restarts the count.
 * Shop events hide and show the banner. For rewarded videos the reward is stored before the
 * request, and GrantReward later announces and clears it. The adapter is found or created in
 * Start; requests made before that reach nobody.
 */
#include "services/AdManager.h"

#include "flow/LevelManager.h"
#include "platform/core/EnumNames.h"
#include "platform/core/SingleInstance.h"
#include "platform/core/Time.h"
#include "platform/reflect/Reflect.h"
#include "progress/ShopPopup.h"
#include "services/AdBase.h"
#include "services/GMA.h"
#include "ui/GamePanel.h"
#include "ui/MenuPanel.h"

namespace rw {

namespace {
const EnumRegistration<AdManager::RewardType> g_rewardTypeNames{{AdManager::RewardType::None, "None"},
                                                                {AdManager::RewardType::Bonus3X, "Bonus3X"}};
const EnumRegistration<AdManager::AdNetwork> g_adNetworkNames{{AdManager::AdNetwork::None, "None"},
                                                              {AdManager::AdNetwork::AdMob, "AdMob"}};
}  // namespace

RW_REFLECT(AdManager) {
    Field("adNetwork", &AdManager::adNetwork);
    // Run-time state: every run counts from the start.
    Field("gecen_zaman", &AdManager::gecen_zaman).NotSaved();
    Field("gecis_reklami_goster", &AdManager::gecis_reklami_goster).NotSaved();
}

void AdManager::Awake() {
    ClaimSingleInstance(*this, Instance);
}

// OnDisable must undo exactly these four subscriptions; add or remove them in pairs, or a disabled
// manager would still be called.
void AdManager::OnEnable() {
    LevelManager::OnLevelComplete.Subscribe<&AdManager::GecisReklamiGoster>(this);
    GamePanel::OnPauseClicked.Subscribe<&AdManager::GecisReklamiGoster>(this);
    MenuPanel::OnShopButtonClicked.Subscribe<&AdManager::HideBannerAd>(this);
    ShopPopup::OnShopCloseButtonClicked.Subscribe<&AdManager::ShowBannerAd>(this);
}

void AdManager::OnDisable() {
    LevelManager::OnLevelComplete.Unsubscribe<&AdManager::GecisReklamiGoster>(this);
    GamePanel::OnPauseClicked.Unsubscribe<&AdManager::GecisReklamiGoster>(this);
    MenuPanel::OnShopButtonClicked.Unsubscribe<&AdManager::HideBannerAd>(this);
    ShopPopup::OnShopCloseButtonClicked.Unsubscribe<&AdManager::ShowBannerAd>(this);
}

void AdManager::Start() {
    if (adNetwork != AdNetwork::AdMob) {
        return;
    }
    // A GMA already on the object is preferred because it carries its own settings; one added here
    // has only its default field values.
    GMA* adapter = GetComponent<GMA>();
    _adBase = adapter != nullptr ? adapter : gameObject().AddComponent<GMA>();
}

void AdManager::FixedUpdate() {
    if (gecis_reklami_goster) {
        return;
    }
    // The test comes before the addition, so the flag is raised one step after the limit is
    // passed. With steps of 0.5, a count of 30.0 is not enough; it grows to 30.5, and the
    // following step raises the flag.
    if (gecen_zaman > static_cast<float>(kac_saniyede_bir_gecis_reklami)) {
        gecis_reklami_goster = true;
    } else {
        gecen_zaman += Time::deltaTime;
    }
}

void AdManager::GecisReklamiGoster() {
    if (!gecis_reklami_goster) {
        return;
    }
    if (AdBase* adapter = _adBase.Get()) {
        adapter->ShowInterstitial();
    }
    // Runs with or without an adapter, so the next interstitial is again more than 30 seconds
    // away.
    gecis_reklami_goster = false;
    gecen_zaman = 0.0f;
}

void AdManager::ShowInterstitialAd() {
    if (AdBase* adapter = _adBase.Get()) {
        adapter->ShowInterstitial();
    }
}

void AdManager::ShowRewardedAd(RewardType reward) {
    // Stored before the request so that the reward is in place whenever the adapter reports the
    // video seen. A second call replaces a reward still waiting.
    _currentReward = reward;
    if (AdBase* adapter = _adBase.Get()) {
        adapter->ShowRewarded();
    }
}

void AdManager::ShowInterstitialRewardedAd() {
    if (AdBase* adapter = _adBase.Get()) {
        adapter->ShowRewardedInterstitial();
    }
}

void AdManager::ShowBannerAd() {
    if (AdBase* adapter = _adBase.Get()) {
        adapter->ShowBanner();
    }
}

void AdManager::HideBannerAd() {
    if (AdBase* adapter = _adBase.Get()) {
        adapter->HideBanner();
    }
}

void AdManager::GrantReward() {
    // Raised before the clearing, so listeners that read currentReward() still see the same
    // reward. A further call without a new ShowRewardedAd raises the event with None.
    OnRewardGranted.Raise(_currentReward);
    _currentReward = RewardType::None;
}

}  // namespace rw
