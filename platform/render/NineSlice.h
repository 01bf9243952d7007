#pragma once

#include <cstdint>

#include "platform/math/Vector2.h"
#include "platform/ui/UiRect.h"

namespace rw {

// Cuts a sliced sprite into up to nine quads so its corners keep their size while the edges and the middle
// stretch: rounded panels and buttons of any size from one small picture.
class NineSlice {
public:
    NineSlice() = delete;

    // Screen pixels from each edge that do not stretch.
    struct Insets {
        float left = 0.0f;
        float bottom = 0.0f;
        float right = 0.0f;
        float top = 0.0f;
    };

    struct Quad {
        UiRect rect;
        // Texture coordinates, v from the bottom like the rectangle.
        Vector2 uvMin;
        Vector2 uvMax;
    };

    // `rect` on the screen; `insets` in screen pixels and `uvInsets` the same edges in texture coordinates. When
    // the rectangle is narrower (or lower) than its two insets together, both shrink in proportion so the corners
    // meet without overlapping. Quads without area are left out. Returns how many of `out` were written.
    static int32_t Build(const UiRect& rect, Insets insets, const Vector2& uvMin, const Vector2& uvMax,
                         const Insets& uvInsets, Quad (&out)[9]);
};

}  // namespace rw
