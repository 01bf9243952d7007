/*
 * Answers Press::None to every request, whatever the scene holds.
 */
#include "app/LiftWaitPolicy.h"

namespace rw {

AutoplayPolicy::Press LiftWaitPolicy::Choose(const Scene& scene) {
    (void)scene;
    return Press::None;
}

}  // namespace rw
