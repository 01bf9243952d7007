#pragma once

#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace rw {

// Paces interstitials and pays out rewarded videos.
class AdManager : public Component {
public:
    enum class RewardType : int32_t { None = 0, Bonus3X = 1 };

    // A rewarded video counted as seen.
    static inline Event<RewardType> OnRewardGranted{"AdManager.OnRewardGranted"};
};

}  // namespace rw
