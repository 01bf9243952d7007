#pragma once

#include "app/AutoplayPolicy.h"

namespace rw {

// Presses colours at random, as a child handed the phone would: whenever it is asked, nothing half the time, and
// otherwise red, yellow or blue alike. Levels mostly end in falls and restarts, with a finish now and then; a long
// run of it walks the game's every path between levels many times over. Its numbers come from the game's one
// seedable source, so a run repeats with its seed.
class RandomPressPolicy final : public AutoplayPolicy {
public:
    Press Choose(const Scene& scene) override;
};

}  // namespace rw
