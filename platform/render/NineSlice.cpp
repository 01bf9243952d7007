/*
 * Build cuts the rectangle and the texture at four positions per axis and pairs the cells up, from
 * the bottom left, row by row. The insets are fitted to the rectangle first, so the cuts stay in
 * order.
 */
#include "platform/render/NineSlice.h"

namespace rw {

namespace {

// Fits two insets into a span, in proportion when they overlap.
void FitInsets(float span, float& low, float& high) {
    const float sum = low + high;
    if (sum > span && sum > 0.0f) {
        // Insets of 20 and 40 in a span of 30 keep half each, 10 and 20, which leaves the middle
        // no width.
        const float keep = span > 0.0f ? span / sum : 0.0f;
        low *= keep;
        high *= keep;
    }
}

}  // namespace

int32_t NineSlice::Build(const UiRect& rect, Insets insets, const Vector2& uvMin, const Vector2& uvMax,
                         const Insets& uvInsets, Quad (&out)[9]) {
    FitInsets(rect.width, insets.left, insets.right);
    FitInsets(rect.height, insets.bottom, insets.top);
    const float xs[4] = {rect.x, rect.x + insets.left, rect.x + rect.width - insets.right, rect.x + rect.width};
    const float ys[4] = {rect.y, rect.y + insets.bottom, rect.y + rect.height - insets.top, rect.y + rect.height};
    // The texture cuts use the insets as given, so shrunken corners still show their whole
    // picture, scaled down.
    const float us[4] = {uvMin.x, uvMin.x + uvInsets.left, uvMax.x - uvInsets.right, uvMax.x};
    const float vs[4] = {uvMin.y, uvMin.y + uvInsets.bottom, uvMax.y - uvInsets.top, uvMax.y};
    int32_t count = 0;
    for (int32_t row = 0; row < 3; ++row) {
        for (int32_t column = 0; column < 3; ++column) {
            const float width = xs[column + 1] - xs[column];
            const float height = ys[row + 1] - ys[row];
            // Written as negations so that a NaN size is skipped too.
            if (!(width > 0.0f) || !(height > 0.0f)) {
                continue;
            }
            out[count++] = {UiRect(xs[column], ys[row], width, height), Vector2(us[column], vs[row]),
                            Vector2(us[column + 1], vs[row + 1])};
        }
    }
    return count;
}

}  // namespace rw
