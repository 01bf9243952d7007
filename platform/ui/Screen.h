#pragma once

#include <cstdint>

#include "platform/math/Vector2.h"

namespace rw {

// The size of the screen the UI is laid out on, in pixels. The window writes it when it opens and on every resize;
// headless runs keep the portrait default (1080 x 1920) or set their own, so layout and hit-testing never need a
// window.
class Screen {
public:
    Screen() = delete;

    static int32_t width();
    static int32_t height();
    // Width and height as a vector, for layout arithmetic.
    static Vector2 Size();
    // Pixels per window point on a high-DPI display. Layout works in pixels and ignores it; the window uses it to
    // turn pointer positions given in points into pixels.
    static float dpiScale();

    // A size of zero or less (a minimised window) is refused with an error and the previous size stays, so no
    // canvas ever divides by zero.
    static void SetSize(int32_t width, int32_t height);
    // Refused with an error unless positive and finite.
    static void SetDpiScale(float scale);
    // Back to 1080 x 1920 at a DPI scale of 1 (tests).
    static void Reset();
};

}  // namespace rw
