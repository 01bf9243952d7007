#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace rw {

// The start lights over the road.
class RaceStartLight : public Component {
public:
    // The second lamp lit.
    static inline Event<> OnYellowLight{"RaceStartLight.OnYellowLight"};
};

}  // namespace rw
