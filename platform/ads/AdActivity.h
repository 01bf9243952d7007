#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

namespace rw {

// What the ad network did, for traces and tests: every load, answer, show, impression and close of every kind of
// ad. Observers are process-wide, as the log's are, so a trace opened before the scene still hears the network.
class AdActivity {
public:
    enum class Kind : int32_t { Banner = 0, Interstitial = 1, Rewarded = 2, RewardedInterstitial = 3 };
    enum class What : int32_t {
        // A request went out.
        Load = 0,
        // It was answered with an ad.
        Loaded = 1,
        // It was answered with an error.
        Failed = 2,
        // The game asked for the ad to be shown.
        Show = 3,
        Impression = 4,
        // The ad left the screen.
        Close = 5,
        FailedToOpen = 6,
    };
    using Observer = std::function<void(Kind kind, What what)>;

    AdActivity() = delete;

    // Returns a token for RemoveObserver. Observers run in the order they were added.
    static uint64_t AddObserver(Observer observer);
    static void RemoveObserver(uint64_t token);
    static void Record(Kind kind, What what);

    // As traces write them: "banner", "interstitial", "rewarded", "rewarded-interstitial".
    static std::string_view Name(Kind kind);
    // "load", "loaded", "failed", "show", "impression", "close", "failed-to-open".
    static std::string_view Name(What what);
};

}  // namespace rw
