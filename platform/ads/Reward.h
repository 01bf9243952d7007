#pragma once

#include <string>

namespace rw {

// What a rewarded ad gives the player who watched it to the end, as the ad unit describes it.
struct Reward {
    std::string type;
    double amount = 0.0;
};

}  // namespace rw
