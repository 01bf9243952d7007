#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "platform/ads/AdActivity.h"
#include "platform/ads/AdCallbacks.h"
#include "platform/ads/AdError.h"
#include "platform/ads/AdPosition.h"
#include "platform/ads/AdRequest.h"
#include "platform/ads/AdSize.h"
#include "platform/ads/AdValue.h"
#include "platform/ads/ResponseInfo.h"
#include "platform/ads/Reward.h"
#include "platform/core/SceneSystem.h"

namespace rw {

class AdOverlay;
class BannerView;
class FullScreenAd;
class Scene;

// Where the game's ads come from: a network inside the game that serves test ads the way a mobile ads service
// serves real ones, through Ads, BannerView and the full-screen ad classes. One per scene; Current() is the running
// scene's.
//
// It answers every load after `latency` seconds of real time, with an ad (as often as `fillRate` says) or with no
// fill; shows one full-screen ad at a time and records its impression as it opens; and takes it off the screen
// after `duration` seconds when it closes itself, or when the player closes it. Answers and events reach the game in
// the scene's frame (the tween phase), on the main thread, and never from inside the call that asked for them.
// Everything it does is reported to AdActivity.
//
// Real time, not game time: a game paused at time scale 0 still gets its ads and sees them close.
class LocalAdNetwork final : public SceneSystem {
public:
    struct Settings {
        // The share of loads answered with an ad: 1 fills every one, 0 none, 0.5 every second one.
        float fillRate = 1.0f;
        // Ads load, but every show fails to open.
        bool failToOpen = false;
        // Seconds from a load to its answer.
        float latency = 0.5f;
        // Seconds a full-screen ad stays up when it closes itself; a rewarded ad's countdown to its reward.
        float duration = 2.0f;
        // False while a player sits at the window: the ad stays until its close button is pressed.
        bool closesItself = true;
    };

    // A full-screen ad on the screen, for the overlay that draws it.
    struct ShownAd {
        // Tells one ad from the next.
        uint64_t id = 0;
        AdActivity::Kind kind = AdActivity::Kind::Interstitial;
        std::string adUnitId;
        // Of the rewarded countdown; 0 once it is over.
        float secondsLeft = 0.0f;
        bool rewardEarned = false;
    };
    // A loaded banner that is not hidden.
    struct ShownBanner {
        uint64_t id = 0;
        AdSize size;
        AdPosition position = AdPosition::Bottom;
        std::string adUnitId;
    };
    // One load request, as it was asked for.
    struct LoadRecord {
        AdActivity::Kind kind = AdActivity::Kind::Banner;
        std::string adUnitId;
        std::vector<std::string> keywords;
    };

    // What every rewarded ad gives, and what every impression pays (nothing: these are test ads).
    static Reward TestReward();
    static AdValue TestValue();

    explicit LocalAdNetwork(Scene& scene);
    ~LocalAdNetwork() override;
    LocalAdNetwork(const LocalAdNetwork&) = delete;
    LocalAdNetwork& operator=(const LocalAdNetwork&) = delete;

    // The running scene's network, made on first use; nullptr when no scene runs.
    static LocalAdNetwork* Current();

    // Applies to loads and shows asked for from now on.
    void Configure(const Settings& settings);
    const Settings& settings() const { return _settings; }
    // Draws the ads on the screen from now on (windowed runs): a marked strip for each banner, a marked full-screen
    // panel with a close button, and the countdown of a rewarded ad.
    void ShowOnScreen();
    bool initialized() const { return _initialized; }

    void Animate() override;

    // The player's close button: the full-screen ad on the screen closes in the next frame (a rewarded one without
    // its reward, if the countdown is not over). False when none is up, or it is closing already.
    bool CloseFullScreenAd();
    // The player tapped the ad itself. False when none is up.
    bool ClickFullScreenAd();

    std::optional<ShownAd> fullScreenAd() const;
    std::vector<ShownBanner> bannersOnScreen() const;
    // Every load asked for since the network was made, in order.
    const std::vector<LoadRecord>& loads() const { return _loads; }

private:
    friend class AdOverlay;
    friend class Ads;
    friend class BannerView;
    friend class FullScreenAd;

    using LoadAnswer = std::function<void(const std::optional<AdError>& error, const ResponseInfo& response)>;
    using RewardHandler = std::function<void(const Reward& reward)>;

    struct Pending {
        double due = 0.0;
        uint64_t order = 0;
        std::function<void()> action;
    };
    struct OnScreen {
        uint64_t id = 0;
        AdActivity::Kind kind = AdActivity::Kind::Interstitial;
        std::string adUnitId;
        double shownAt = 0.0;
        RewardHandler onReward;
        bool rewardEarned = false;
        bool closing = false;
    };

    // Keeps the ads and banners from calling a network that is gone.
    std::weak_ptr<LocalAdNetwork*> Link() const { return _link; }

    void Initialize(std::function<void()> onInitialized);

    uint64_t Register(FullScreenAd& ad);
    void Forget(FullScreenAd& ad);
    void Load(AdActivity::Kind kind, const std::string& adUnitId, const AdRequest& request, LoadAnswer answer);
    void Show(FullScreenAd& ad, RewardHandler onReward);

    uint64_t Register(BannerView& banner);
    void Forget(BannerView& banner);
    void Load(BannerView& banner, const AdRequest& request);
    void SetVisible(BannerView& banner, bool visible);

    // Real seconds, as the frame that runs now began.
    static double Now();
    void After(double seconds, std::function<void()> action);
    std::optional<AdError> LoadRefusal(AdActivity::Kind kind, const std::string& adUnitId);
    std::optional<AdError> ShowRefusal(const FullScreenAd& ad) const;
    ResponseInfo NewResponse(const std::string& adUnitId);
    bool IsOnScreen(uint64_t id) const { return _onScreen && _onScreen->id == id; }
    void Open(uint64_t id);
    void EarnReward(uint64_t id);
    void Close(uint64_t id);
    void BannerAnswered(uint64_t id, const std::optional<AdError>& error, const ResponseInfo& response);
    void RecordBannerImpression(BannerView& banner);

    FullScreenAd* FindAd(uint64_t id) const;
    BannerView* FindBanner(uint64_t id) const;
    template <class Owner>
    Owner* Find(uint64_t id) const {
        if constexpr (std::is_same_v<Owner, BannerView>) {
            return FindBanner(id);
        } else {
            return FindAd(id);
        }
    }
    // Calls the handlers of one event of an ad, stopping once a handler destroyed the ad.
    template <class Owner, class... Args>
    void Raise(uint64_t id, AdCallbacks<Args...> Owner::*event, const std::type_identity_t<Args>&... args) {
        Owner* owner = Find<Owner>(id);
        if (owner == nullptr) {
            return;
        }
        const auto handlers = (owner->*event).Snapshot();
        for (const auto& handler : handlers) {
            if (Find<Owner>(id) == nullptr) {
                return;
            }
            handler(args...);
        }
    }

    Scene& _scene;
    Settings _settings;
    std::shared_ptr<LocalAdNetwork*> _link;
    std::unique_ptr<AdOverlay> _overlay;
    bool _initialized = false;
    uint64_t _nextOrder = 1;
    uint64_t _nextId = 1;
    uint64_t _nextResponse = 1;
    // Filled loads owed to the fill rate: each load adds the rate, and one that brings it to 1 or more fills.
    double _fillCredit = 0.0;
    std::vector<Pending> _pending;
    std::unordered_map<uint64_t, FullScreenAd*> _ads;
    std::unordered_map<uint64_t, BannerView*> _banners;
    // Banners in the order they were made, so the screen shows them in a stable order.
    std::vector<uint64_t> _bannerOrder;
    std::optional<OnScreen> _onScreen;
    std::vector<LoadRecord> _loads;
};

}  // namespace rw
