#pragma once

#include <string>
#include <vector>

#include "platform/ads/AdActivity.h"

namespace rw::test {

// Records everything the ad network does while it lives, as traces name it: "interstitial show".
class AdActivityRecorder {
public:
    AdActivityRecorder()
        : _token(AdActivity::AddObserver([this](AdActivity::Kind kind, AdActivity::What what) {
              records.push_back(std::string(AdActivity::Name(kind)) + " " + std::string(AdActivity::Name(what)));
          })) {}
    ~AdActivityRecorder() { AdActivity::RemoveObserver(_token); }
    AdActivityRecorder(const AdActivityRecorder&) = delete;
    AdActivityRecorder& operator=(const AdActivityRecorder&) = delete;

    // Only the records of one kind ("interstitial ").
    std::vector<std::string> Of(const std::string& kind) const {
        std::vector<std::string> found;
        for (const std::string& record : records) {
            if (record.rfind(kind + " ", 0) == 0) {
                found.push_back(record);
            }
        }
        return found;
    }

    std::vector<std::string> records;

private:
    uint64_t _token;
};

}  // namespace rw::test
