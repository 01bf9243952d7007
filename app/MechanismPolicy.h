#pragma once

#include "app/AutoplayPolicy.h"

namespace rw {

// What the autoplayer presses. For now its one skill: when the car stands at a mechanism (in front of it, or on the
// middle of a lift) that does not let it pass yet, press that mechanism's colour. A lift that is already moving to its
// passing floor counts as passable, so the policy does not press again while it rides.
class MechanismPolicy final : public AutoplayPolicy {
public:
    Press Choose(const Scene& scene) override;
};

}  // namespace rw
