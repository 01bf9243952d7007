#include "app/RandomPressPolicy.h"

#include "platform/core/Random.h"

namespace rw {

AutoplayPolicy::Press RandomPressPolicy::Choose(const Scene&) {
    // 0 and 1 press nothing; 2, 3 and 4 are the three colours.
    const int32_t draw = Random::Range(0, 6);
    if (draw < 3) {
        return Press::None;
    }
    return static_cast<Press>(draw - 2);
}

}  // namespace rw
