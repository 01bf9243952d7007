#pragma once

#include <cstdint>

namespace rw {

class Scene;

// Decides, frame by frame, which colour button the autoplayer presses. Policies read the scene and never change
// it: the autoplayer does the pressing, through the real buttons.
class AutoplayPolicy {
public:
    enum class Press : int32_t { None = 0, Red = 1, Yellow = 2, Blue = 3 };

    virtual ~AutoplayPolicy() = default;
    // Asked once per frame while a level is being played.
    virtual Press Choose(const Scene& scene) = 0;
};

}  // namespace rw
