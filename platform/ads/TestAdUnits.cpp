/*
 * Maps an ad unit id to the kind of ad it serves by exact comparison with the public test units,
 * so a differing case or stray space finds nothing.
 */
#include "platform/ads/TestAdUnits.h"

namespace rw {

std::optional<AdActivity::Kind> TestAdUnits::KindOf(std::string_view adUnitId) {
    using Kind = AdActivity::Kind;
    if (adUnitId == Banner) {
        return Kind::Banner;
    }
    if (adUnitId == Interstitial) {
        return Kind::Interstitial;
    }
    if (adUnitId == Rewarded) {
        return Kind::Rewarded;
    }
    if (adUnitId == RewardedInterstitial) {
        return Kind::RewardedInterstitial;
    }
    return std::nullopt;
}

}  // namespace rw
