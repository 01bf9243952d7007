/*
 * Plays the part of an ad network inside the scene, with no real ads behind it. Loads, shows and
 * closes are queued by After with a due time, and Animate runs the due ones in order before it
 * refreshes the overlay. Ads and banners are registered as raw pointers under an id; queued work
 * on them carries the id and looks it up again, so an object destroyed in the meantime is skipped.
 * A single slot, _onScreen, holds the full-screen ad and is what Show, Open, EarnReward and Close
 * work on.
 */
#include "platform/ads/LocalAdNetwork.h"

#include <algorithm>
#include <utility>

#include "platform/ads/AdOverlay.h"
#include "platform/ads/BannerView.h"
#include "platform/ads/FullScreenAd.h"
#include "platform/ads/TestAdUnits.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"

namespace rw {

namespace {

using Kind = AdActivity::Kind;
using What = AdActivity::What;

// Frames add up their real time in binary fractions; an answer due "now" must not slip a frame.
constexpr double DueTolerance = 1e-6;

bool IsRewardedKind(Kind kind) {
    return kind == Kind::Rewarded || kind == Kind::RewardedInterstitial;
}

}  // namespace

double LocalAdNetwork::Now() {
    return Time::unscaledTime;
}

Reward LocalAdNetwork::TestReward() {
    return Reward{"reward", 1.0};
}

AdValue LocalAdNetwork::TestValue() {
    return AdValue{0, "USD"};
}

// The link is a shared pointer to a plain pointer: it owns no network, it merely lets holders of
// weak copies see whether this one still exists.
LocalAdNetwork::LocalAdNetwork(Scene& scene) : _scene(scene), _link(std::make_shared<LocalAdNetwork*>(this)) {}

LocalAdNetwork::~LocalAdNetwork() {
    // The overlay's objects went with the scene's roots already; it only lets go of its references.
    _overlay.reset();
    // Expires the weak copies before the remaining members are destroyed. A queued callback may
    // own ads, and their destructors must no longer find a network to unregister from.
    _link.reset();
}

LocalAdNetwork* LocalAdNetwork::Current() {
    Scene* scene = Scene::Active();
    // Null means that no scene is active; callers have to check for it.
    return scene != nullptr ? &scene->System<LocalAdNetwork>() : nullptr;
}

void LocalAdNetwork::Configure(const Settings& settings) {
    _settings = settings;
    // With a rate of at most 1 a load adds no more credit than a filled one spends, so credit
    // can't pile up.
    _settings.fillRate = std::clamp(_settings.fillRate, 0.0f, 1.0f);
    _settings.latency = std::max(_settings.latency, 0.0f);
    _settings.duration = std::max(_settings.duration, 0.0f);
}

void LocalAdNetwork::ShowOnScreen() {
    if (!_overlay) {
        _overlay = std::make_unique<AdOverlay>(_scene, *this);
    }
}

void LocalAdNetwork::Animate() {
    // Only what was due when the frame's answers began: an answer that asks again is answered in a later frame.
    std::vector<Pending> due;
    // Splits the queue in place: due entries move to the front, and the rest keep their order
    // behind them.
    auto firstLater = std::stable_partition(_pending.begin(), _pending.end(),
                                            [](const Pending& entry) { return entry.due <= Now() + DueTolerance; });
    // The due entries are moved out before any runs, because an action may call After, and growing
    // the queue while walking it would invalidate the iterators.
    due.assign(std::make_move_iterator(_pending.begin()), std::make_move_iterator(firstLater));
    _pending.erase(_pending.begin(), firstLater);
    // Entries due at the same time run in the order they were queued. Show relies on this to open
    // an ad before it rewards or closes it when the duration is zero.
    std::sort(due.begin(), due.end(),
              [](const Pending& a, const Pending& b) { return a.due != b.due ? a.due < b.due : a.order < b.order; });
    for (Pending& entry : due) {
        entry.action();
    }
    // Comes after the answers, so the overlay draws the state they left behind in this same frame.
    if (_overlay) {
        _overlay->Sync();
    }
}

// Never runs the action itself: even a delay of zero waits for Animate, so callers get their
// events after their own call has returned.
void LocalAdNetwork::After(double seconds, std::function<void()> action) {
    _pending.push_back(Pending{Now() + seconds, _nextOrder++, std::move(action)});
}

void LocalAdNetwork::Initialize(std::function<void()> onInitialized) {
    After(0.0, [this, onInitialized = std::move(onInitialized)] {
        _initialized = true;
        if (onInitialized) {
            onInitialized();
        }
    });
}

// Has a side effect: a request that gets past the unit checks changes the fill credit, so call it
// once per load. Requests with an empty or mismatched unit are refused first and leave the credit
// alone.
std::optional<AdError> LocalAdNetwork::LoadRefusal(Kind kind, const std::string& adUnitId) {
    if (adUnitId.empty()) {
        return AdError{AdError::Code::InvalidRequest, "the ad unit is empty."};
    }
    if (const std::optional<Kind> testKind = TestAdUnits::KindOf(adUnitId); testKind && *testKind != kind) {
        return AdError{AdError::Code::InvalidRequest, "'" + adUnitId + "' is the test unit for " +
                                                          std::string(AdActivity::Name(*testKind)) + " ads, not " +
                                                          std::string(AdActivity::Name(kind)) + " ads."};
    }
    // Spreads fills evenly, without chance. At a rate of 0.25, starting from no credit, three
    // loads are refused at 0.25, 0.5 and 0.75; the fourth reaches 1, is filled and brings the
    // credit back to 0.
    _fillCredit += _settings.fillRate;
    if (_fillCredit < 1.0 - DueTolerance) {
        return AdError{AdError::Code::NoFill, "the local ad network had no ad for this request."};
    }
    _fillCredit -= 1.0;
    return std::nullopt;
}

ResponseInfo LocalAdNetwork::NewResponse(const std::string& adUnitId) {
    return ResponseInfo{"local-" + std::to_string(_nextResponse++), adUnitId,
                        TestAdUnits::KindOf(adUnitId).has_value()};
}

// Full-screen ads.

uint64_t LocalAdNetwork::Register(FullScreenAd& ad) {
    // Ads and banners draw from the same counter, so an id belongs to one object of either sort.
    // The pointer stored is not owned; the ad's destructor removes it through Forget.
    const uint64_t id = _nextId++;
    _ads[id] = &ad;
    return id;
}

void LocalAdNetwork::Forget(FullScreenAd& ad) {
    // Work already queued for this id stays in the queue and finds nothing when it runs.
    _ads.erase(ad._id);
    if (IsOnScreen(ad._id)) {
        // Taken down by its owner: it leaves the screen without closing events.
        _onScreen.reset();
        AdActivity::Record(ad._kind, What::Close);
    }
}

FullScreenAd* LocalAdNetwork::FindAd(uint64_t id) const {
    const auto found = _ads.find(id);
    return found != _ads.end() ? found->second : nullptr;
}

void LocalAdNetwork::Load(Kind kind, const std::string& adUnitId, const AdRequest& request, LoadAnswer answer) {
    _loads.push_back(LoadRecord{kind, adUnitId, request.keywords});
    AdActivity::Record(kind, What::Load);
    // No ad exists yet, so nothing has to be looked up by id. Whether the load is filled is
    // decided when the answer falls due, with the fill rate set at that time.
    After(_settings.latency, [this, kind, adUnitId, answer = std::move(answer)] {
        const std::optional<AdError> error = LoadRefusal(kind, adUnitId);
        AdActivity::Record(kind, error ? What::Failed : What::Loaded);
        answer(error, error ? ResponseInfo{} : NewResponse(adUnitId));
    });
}

// The order matters: showing the ad that is already on the screen again reports AlreadyUsed, not
// AnotherAdShowing, because its used flag is tested first.
std::optional<AdError> LocalAdNetwork::ShowRefusal(const FullScreenAd& ad) const {
    if (ad._used) {
        return AdError{AdError::Code::AlreadyUsed, "the ad has been shown already; load another one."};
    }
    if (_onScreen) {
        return AdError{AdError::Code::AnotherAdShowing, "another full-screen ad is on the screen."};
    }
    if (_settings.failToOpen) {
        return AdError{AdError::Code::FailedToOpen, "the local ad network was told to fail every opening."};
    }
    return std::nullopt;
}

void LocalAdNetwork::Show(FullScreenAd& ad, RewardHandler onReward) {
    const uint64_t id = ad._id;
    const Kind kind = ad._kind;
    AdActivity::Record(kind, What::Show);
    if (std::optional<AdError> refusal = ShowRefusal(ad)) {
        // An ad that failed to open is spent, as one that opened is; one refused for another ad on the screen is not.
        ad._used = ad._used || refusal->code == AdError::Code::FailedToOpen;
        After(0.0, [this, id, kind, error = std::move(*refusal)] {
            AdActivity::Record(kind, What::FailedToOpen);
            Raise(id, &FullScreenAd::OnAdFullScreenContentFailed, error);
        });
        return;
    }
    ad._used = true;
    // The slot is taken at once, although the opened event comes later, so a second ad shown in
    // the same frame is already refused.
    _onScreen = OnScreen{id, kind, ad._response.adUnitId, Now(), std::move(onReward), false, false};
    After(0.0, [this, id] { Open(id); });
    // Queued ahead of the closing below. Both fall due at the same moment, and the earlier entry
    // runs first, so an ad that closes itself still pays its reward.
    if (IsRewardedKind(kind)) {
        After(_settings.duration, [this, id] { EarnReward(id); });
    }
    if (_settings.closesItself) {
        After(_settings.duration, [this, id] { Close(id); });
    }
}

void LocalAdNetwork::Open(uint64_t id) {
    if (!IsOnScreen(id)) {
        return;
    }
    // Copied because a callback raised below may destroy the ad, which empties the slot; for the
    // same reason the slot is tested again after each event.
    const Kind kind = _onScreen->kind;
    Raise(id, &FullScreenAd::OnAdFullScreenContentOpened);
    if (!IsOnScreen(id)) {
        return;
    }
    AdActivity::Record(kind, What::Impression);
    Raise(id, &FullScreenAd::OnAdImpressionRecorded);
    if (IsOnScreen(id)) {
        Raise(id, &FullScreenAd::OnAdPaid, TestValue());
    }
}

void LocalAdNetwork::EarnReward(uint64_t id) {
    // An ad whose close button was pressed earns nothing, even if its closing is still waiting in
    // the queue.
    if (!IsOnScreen(id) || _onScreen->closing || _onScreen->rewardEarned) {
        return;
    }
    // Set before the handler runs and also when there is none, since the overlay reads this flag
    // to replace the countdown.
    _onScreen->rewardEarned = true;
    if (_onScreen->onReward && FindAd(id) != nullptr) {
        // A copy: the handler may take the ad down.
        const RewardHandler onReward = _onScreen->onReward;
        onReward(TestReward());
    }
}

void LocalAdNetwork::Close(uint64_t id) {
    // The close button and the self-closing timer can both queue a close for one ad; the first
    // empties the slot and the second ends here.
    if (!IsOnScreen(id)) {
        return;
    }
    const Kind kind = _onScreen->kind;
    // Freed before the event is raised, so a closed handler can show the next ad straight away.
    _onScreen.reset();
    AdActivity::Record(kind, What::Close);
    Raise(id, &FullScreenAd::OnAdFullScreenContentClosed);
}

bool LocalAdNetwork::CloseFullScreenAd() {
    if (!_onScreen || _onScreen->closing) {
        return false;
    }
    // Makes a second press return false and not queue another close. The ad itself stays up until
    // the queued close runs.
    _onScreen->closing = true;
    const uint64_t id = _onScreen->id;
    After(0.0, [this, id] { Close(id); });
    return true;
}

bool LocalAdNetwork::ClickFullScreenAd() {
    if (!_onScreen) {
        return false;
    }
    const uint64_t id = _onScreen->id;
    // A click leaves the ad on the screen; it raises the event and nothing else.
    After(0.0, [this, id] { Raise(id, &FullScreenAd::OnAdClicked); });
    return true;
}

std::optional<LocalAdNetwork::ShownAd> LocalAdNetwork::fullScreenAd() const {
    if (!_onScreen) {
        return std::nullopt;
    }
    ShownAd shown;
    shown.id = _onScreen->id;
    shown.kind = _onScreen->kind;
    shown.adUnitId = _onScreen->adUnitId;
    if (IsRewardedKind(_onScreen->kind)) {
        // An ad shown at 10.0 with a duration of 5 has 2.5 seconds left at 12.5. The clamp below
        // holds the figure at 0 for an ad that stays up longer.
        const double left = _onScreen->shownAt + _settings.duration - Now();
        shown.secondsLeft = static_cast<float>(std::max(left, 0.0));
    }
    shown.rewardEarned = _onScreen->rewardEarned;
    return shown;
}

// Banners.

uint64_t LocalAdNetwork::Register(BannerView& banner) {
    const uint64_t id = _nextId++;
    _banners[id] = &banner;
    // Kept beside the lookup table so that bannersOnScreen lists banners in the order they were
    // made.
    _bannerOrder.push_back(id);
    return id;
}

void LocalAdNetwork::Forget(BannerView& banner) {
    // Hidden or unloaded banners weren't on the screen, so no closing is recorded for them.
    if (banner.loaded() && !banner._hidden) {
        AdActivity::Record(Kind::Banner, What::Close);
    }
    _banners.erase(banner._id);
    std::erase(_bannerOrder, banner._id);
}

BannerView* LocalAdNetwork::FindBanner(uint64_t id) const {
    const auto found = _banners.find(id);
    return found != _banners.end() ? found->second : nullptr;
}

void LocalAdNetwork::Load(BannerView& banner, const AdRequest& request) {
    _loads.push_back(LoadRecord{Kind::Banner, banner._adUnitId, request.keywords});
    AdActivity::Record(Kind::Banner, What::Load);
    const uint64_t id = banner._id;
    const std::string adUnitId = banner._adUnitId;
    After(_settings.latency, [this, id, adUnitId] {
        // Tested before LoadRefusal, so a banner destroyed while waiting uses up no fill credit.
        if (FindBanner(id) == nullptr) {
            return;
        }
        const std::optional<AdError> error = LoadRefusal(Kind::Banner, adUnitId);
        BannerAnswered(id, error, error ? ResponseInfo{} : NewResponse(adUnitId));
    });
}

void LocalAdNetwork::BannerAnswered(uint64_t id, const std::optional<AdError>& error, const ResponseInfo& response) {
    AdActivity::Record(Kind::Banner, error ? What::Failed : What::Loaded);
    // A failed reload leaves the response and the impression flag alone, so an ad loaded earlier
    // stays on the screen.
    if (error) {
        Raise(id, &BannerView::OnBannerAdLoadFailed, *error);
        return;
    }
    // Relies on the caller having just found this id; there is no null check here.
    BannerView& banner = *FindBanner(id);
    banner._response = response;
    banner._impressionRecorded = false;
    Raise(id, &BannerView::OnBannerAdLoaded);
    // The loaded callback may destroy or hide the banner, so it is looked up again, and a banner
    // hidden there records no impression yet.
    if (BannerView* still = FindBanner(id)) {
        RecordBannerImpression(*still);
    }
}

// Counts one impression per loaded ad, whichever comes last, the load or the showing. Hiding and
// showing the same ad again adds none.
void LocalAdNetwork::RecordBannerImpression(BannerView& banner) {
    if (banner.loaded() && !banner._hidden && !banner._impressionRecorded) {
        banner._impressionRecorded = true;
        AdActivity::Record(Kind::Banner, What::Impression);
    }
}

void LocalAdNetwork::SetVisible(BannerView& banner, bool visible) {
    // Equal meanings have opposite values here: _hidden false with visible true is already the
    // wanted state, so showing a visible banner records nothing.
    if (banner._hidden != visible) {
        return;
    }
    banner._hidden = !visible;
    if (visible) {
        AdActivity::Record(Kind::Banner, What::Show);
        RecordBannerImpression(banner);
    } else if (banner.loaded()) {
        // Only a loaded banner was on the screen to leave it.
        AdActivity::Record(Kind::Banner, What::Close);
    }
}

std::vector<LocalAdNetwork::ShownBanner> LocalAdNetwork::bannersOnScreen() const {
    std::vector<ShownBanner> shown;
    for (const uint64_t id : _bannerOrder) {
        const BannerView* banner = FindBanner(id);
        if (banner != nullptr && banner->loaded() && !banner->_hidden) {
            shown.push_back(ShownBanner{id, banner->_size, banner->_position, banner->_adUnitId});
        }
    }
    return shown;
}

}  // namespace rw
