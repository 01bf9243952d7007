#pragma once

#include "platform/math/Vector2.h"

namespace rw {

// An axis-aligned rectangle: lower-left corner and size, Y up. UI rectangles in a parent's space are in canvas
// units; screen rectangles are in pixels with the origin at the bottom left of the screen.
struct UiRect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr UiRect() = default;
    constexpr UiRect(float x, float y, float width, float height) : x(x), y(y), width(width), height(height) {}

    // The rectangle spanned by two opposite corners, in any order (a mirrored widget gives its corners swapped).
    static UiRect FromCorners(const Vector2& a, const Vector2& b);

    constexpr Vector2 min() const { return {x, y}; }
    constexpr Vector2 max() const { return {x + width, y + height}; }
    constexpr Vector2 size() const { return {width, height}; }
    constexpr Vector2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }

    // Half-open, [min, max): two widgets that share an edge never both contain a point on it. A rectangle without
    // area (a panel scaled to nothing) contains no point at all.
    bool Contains(const Vector2& point) const;

    constexpr bool operator==(const UiRect& o) const = default;
    // Every edge within tolerance, in the rectangle's own units.
    static bool Approximately(const UiRect& a, const UiRect& b, float tolerance = 1e-3f);
};

}  // namespace rw
