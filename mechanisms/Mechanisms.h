#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace rw {

// Base of every coloured mechanism on the road.
class Mechanisms : public Component {
public:
    // Any mechanism finished a motion; the car decides again whether it may pass.
    static inline Event<> OnMechanismStateChanged{"Mechanisms.OnMechanismStateChanged"};
};

}  // namespace rw
