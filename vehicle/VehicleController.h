#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace rw {

// Drives the player's car along the level's splines. Its pickup events are declared here so that the level manager
// and the panels can subscribe to them.
class VehicleController : public Component {
public:
    // The car picked up a coin.
    static inline Event<> OnCoinCollected{"VehicleController.OnCoinCollected"};
    // The car picked up a key.
    static inline Event<> OnKeyCollected{"VehicleController.OnKeyCollected"};
};

}  // namespace rw
