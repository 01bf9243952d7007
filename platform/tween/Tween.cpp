/*
 * Sets the ease on a live core; otherwise nothing changes.
 */
#include "platform/tween/Tween.h"

#include "platform/tween/TweenCore.h"

namespace rw {

Tween Tween::SetEase(Ease ease) const {
    if (const auto core = Lock()) {
        core->SetEase(ease);
    }
    return *this;
}

}  // namespace rw
