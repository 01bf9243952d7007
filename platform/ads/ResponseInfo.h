#pragma once

#include <string>

namespace rw {

// Where a loaded ad came from: the network's id for the answer, the ad unit asked for, and whether that unit is one
// of the public test units.
struct ResponseInfo {
    std::string responseId;
    std::string adUnitId;
    bool testUnit = false;

    // The text log lines append, one compact JSON object:
    // {"responseId":"local-3","adUnit":"...","network":"local","testUnit":true}.
    std::string ToString() const;
};

}  // namespace rw
