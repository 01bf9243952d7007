/*
 * Builds, hit-tests and compares axis-aligned rectangles.
 */
#include "platform/ui/UiRect.h"

#include <cmath>

namespace rw {

UiRect UiRect::FromCorners(const Vector2& a, const Vector2& b) {
    // Corners (5, 1) and (2, 3) give x 2, y 1, width 3 and height 2, so the size is not negative.
    const Vector2 low = Vector2::Min(a, b);
    const Vector2 high = Vector2::Max(a, b);
    return {low.x, low.y, high.x - low.x, high.y - low.y};
}

bool UiRect::Contains(const Vector2& point) const {
    // Written as a negated "greater than" so that a NaN size is refused too.
    if (!(width > 0.0f) || !(height > 0.0f)) {
        return false;
    }
    return point.x >= x && point.x < x + width && point.y >= y && point.y < y + height;
}

bool UiRect::Approximately(const UiRect& a, const UiRect& b, float tolerance) {
    return std::fabs(a.x - b.x) <= tolerance && std::fabs(a.y - b.y) <= tolerance &&
           std::fabs(a.width - b.width) <= tolerance && std::fabs(a.height - b.height) <= tolerance;
}

}  // namespace rw
