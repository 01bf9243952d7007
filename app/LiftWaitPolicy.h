#pragma once

#include "app/AutoplayPolicy.h"

namespace rw {

// The first autoplayer skill: when the car stands waiting at a lift, press the lift's colour.
//
// The car does not yet say whether it waits, nor at which mechanism, so for now this never presses; it is the
// place where that reading goes once the car reports it.
class LiftWaitPolicy final : public AutoplayPolicy {
public:
    Press Choose(const Scene& scene) override;
};

}  // namespace rw
