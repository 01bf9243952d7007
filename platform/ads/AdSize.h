#pragma once

#include <cstdint>

namespace rw {

// A banner's size in screen pixels.
struct AdSize {
    enum class Orientation : int32_t {
        // Whichever the screen has now: portrait when it is taller than wide.
        Current = 0,
        Portrait = 1,
        Landscape = 2,
    };

    // Asks for the whole width of the screen.
    static constexpr int32_t FullWidth = -1;

    int32_t width = 0;
    int32_t height = 0;

    // A banner as wide as asked for (FullWidth: the screen's width) and as tall as suits that width in that
    // orientation: about a twelfth of the width in portrait, a twentieth in landscape, never under 50 pixels.
    static AdSize AnchoredAdaptive(Orientation orientation, int32_t width);
};

}  // namespace rw
