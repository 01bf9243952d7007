#pragma once

#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace rw {

class AdBase;

// The game's one way to advertisements. It decides when an interstitial is due (more than
// kac_saniyede_bir_gecis_reklami seconds of game time since the start or the last request, counted in fixed steps),
// hides the banner while the shop is open, starts rewarded videos for a reward, and announces the reward through
// OnRewardGranted once the network reports the video seen. It never talks to the ads service itself: every request
// goes to its adapter (GMA, chosen before the first frame when adNetwork is AdMob); without one, every request does
// nothing.
class AdManager : public Component {
public:
    enum class AdNetwork : int32_t { None = 0, AdMob = 1 };
    enum class RewardType : int32_t { None = 0, Bonus3X = 1 };

    // The live ad manager; a second one destroys its own object when it is created.
    static inline Ref<AdManager> Instance;
    // A rewarded video counted as seen; carries the reward it was shown for.
    static inline Event<RewardType> OnRewardGranted{"AdManager.OnRewardGranted"};

    // Seconds of game time that must pass (strictly more) before the next interstitial is requested.
    static constexpr int32_t kac_saniyede_bir_gecis_reklami = 30;

    AdNetwork adNetwork = AdNetwork::None;
    // Game seconds since the last interstitial request (or the start); stands still while one is due.
    float gecen_zaman = 0.0f;
    // An interstitial is due: the next level completion or pause asks for one.
    bool gecis_reklami_goster = false;

    // An interstitial now, outside the pacing rule.
    void ShowInterstitialAd();
    // Remembers the reward, then asks for a rewarded video; nothing shows when none is ready, and the reward waits
    // for the next call.
    void ShowRewardedAd(RewardType reward);
    void ShowInterstitialRewardedAd();
    void ShowBannerAd();
    void HideBannerAd();
    // Raises OnRewardGranted with the pending reward, which then goes back to None. The adapter calls it (through
    // AdBase) on the main thread.
    void GrantReward();
    // On level completion and on pause: an interstitial if one is due, and the count starts again.
    void GecisReklamiGoster();

    RewardType currentReward() const { return _currentReward; }
    // The adapter in use; empty unless adNetwork is AdMob.
    AdBase* adBase() const { return _adBase.Get(); }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void FixedUpdate() override;

private:
    Ref<AdBase> _adBase;
    RewardType _currentReward = RewardType::None;
};

}  // namespace rw
