#pragma once

#include <optional>
#include <string_view>

#include "platform/ads/AdActivity.h"

namespace rw {

// The ad network's public test units, one per kind of ad. Any app may ask them for ads while it is being built and
// tested; what they serve is always marked as a test ad.
class TestAdUnits {
public:
    TestAdUnits() = delete;

    static constexpr std::string_view Banner = "ca-app-pub-3940256099942544/6300978111";
    static constexpr std::string_view Interstitial = "ca-app-pub-3940256099942544/1033173712";
    static constexpr std::string_view Rewarded = "ca-app-pub-3940256099942544/5224354917";
    static constexpr std::string_view RewardedInterstitial = "ca-app-pub-3940256099942544/5354046379";

    // The kind of ad a test unit serves; nothing for any other unit.
    static std::optional<AdActivity::Kind> KindOf(std::string_view adUnitId);
};

}  // namespace rw
