/*
 * Passes each recorded ad event to a process-wide list of observers, in the order they were added.
 * AddObserver hands out the token that RemoveObserver later needs to find the entry.
 */
#include "platform/ads/AdActivity.h"

#include <utility>
#include <vector>

namespace rw {

namespace {

struct Entry {
    uint64_t token;
    AdActivity::Observer observer;
};

// The list is built on first use, so an observer added during static initialisation already finds
// it.
std::vector<Entry>& Observers() {
    static std::vector<Entry> observers;
    return observers;
}

uint64_t g_nextToken = 1;

}  // namespace

uint64_t AdActivity::AddObserver(Observer observer) {
    // Tokens count up from 1 and are not handed out again, so removing with an old token cannot
    // hit a later observer.
    const uint64_t token = g_nextToken++;
    Observers().push_back(Entry{token, std::move(observer)});
    return token;
}

void AdActivity::RemoveObserver(uint64_t token) {
    std::erase_if(Observers(), [token](const Entry& entry) { return entry.token == token; });
}

void AdActivity::Record(Kind kind, What what) {
    // A copy: an observer may remove itself while it hears.
    const std::vector<Entry> observers = Observers();
    // Changes made during this loop count from the next Record: an observer removed meanwhile is
    // still called this time, and a new one is not.
    for (const Entry& entry : observers) {
        entry.observer(kind, what);
    }
}

std::string_view AdActivity::Name(Kind kind) {
    switch (kind) {
        case Kind::Banner:
            return "banner";
        case Kind::Interstitial:
            return "interstitial";
        case Kind::Rewarded:
            return "rewarded";
        case Kind::RewardedInterstitial:
            return "rewarded-interstitial";
    }
    return "?";
}

std::string_view AdActivity::Name(What what) {
    switch (what) {
        case What::Load:
            return "load";
        case What::Loaded:
            return "loaded";
        case What::Failed:
            return "failed";
        case What::Show:
            return "show";
        case What::Impression:
            return "impression";
        case What::Close:
            return "close";
        case What::FailedToOpen:
            return "failed-to-open";
    }
    return "?";
}

}  // namespace rw
