/*
 * Restores every mutable clock value to its initializer in Time.h; the two lists must stay in
 * agreement.
 */
#include "platform/core/Time.h"

namespace rw {

void Time::Reset() {
    timeScale = 1.0f;
    deltaTime = 0.0f;
    unscaledDeltaTime = 0.0f;
    fixedDeltaTime = 0.02f;
    maximumDeltaTime = 1.0f / 3.0f;
    time = 0.0;
    unscaledTime = 0.0;
    fixedTime = 0.0;
    frameCount = 0;
    targetFrameRate = -1;
    inFixedTimeStep = false;
}

}  // namespace rw
