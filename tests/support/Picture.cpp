/*
 * Lets tests judge a rendered picture by areas instead of exact pixels. A layout rectangle becomes
 * an area in picture rows, and colour tests or a count of brightness changes then run over the
 * pixels there. The checks rest on At, which does no range check, so coordinates must lie inside a
 * loaded picture.
 */
#include "tests/support/Picture.h"

#include <algorithm>
#include <cmath>

#include "platform/core/SceneObject.h"
#include "platform/ui/RectLayout.h"

namespace rw::test {

Picture::Picture(const std::filesystem::path& file) : _assets(file.parent_path().string()) {
    _texture = _assets.Load<Texture>(file.filename().string());
}

Rgb Picture::At(int x, int y) const {
    // Four bytes a pixel, of which the alpha is left out.
    const uint8_t* p = _texture->pixels().data() + (static_cast<size_t>(y) * _texture->width + x) * 4;
    return {p[0], p[1], p[2]};
}

Area AreaOf(const UiRect& rect, float inset, int height) {
    const float dx = rect.width * inset;
    const float dy = rect.height * inset;
    // The y axis flips here: a rectangle at (100, 200) sized 100 x 50, with inset 0.1 and height
    // 1920, gives left 110, top 1675, right 190, bottom 1715.
    return {static_cast<int>(std::lround(rect.x + dx)),
            static_cast<int>(std::lround(static_cast<float>(height) - (rect.y + rect.height) + dy)),
            static_cast<int>(std::lround(rect.x + rect.width - dx)),
            static_cast<int>(std::lround(static_cast<float>(height) - rect.y - dy))};
}

Area AreaOf(const SceneObject& widget, float inset, int height) {
    return AreaOf(RectLayout::Of(widget).ScreenRect(), inset, height);
}

bool HasHue(Rgb c, float hue, float width) {
    const int high = std::max({c.r, c.g, c.b});
    const int low = std::min({c.r, c.g, c.b});
    // Dim or greyish colours have no dependable hue: (200, 120, 110) spreads 90, under half of
    // 200, and is refused, while (200, 90, 80) spreads 120 and goes on.
    if (high < 150 || high - low < high / 2) {
        return false;
    }
    const auto chroma = static_cast<float>(high - low);
    float degrees = 0.0f;
    if (high == c.r) {
        // Adding 6 keeps a red that leans to blue positive: a green minus blue of -20 over a
        // chroma of 200 becomes 5.9, so 354 degrees.
        degrees = 60.0f * std::fmod(static_cast<float>(c.g - c.b) / chroma + 6.0f, 6.0f);
    } else if (high == c.g) {
        degrees = 60.0f * (static_cast<float>(c.b - c.r) / chroma + 2.0f);
    } else {
        degrees = 60.0f * (static_cast<float>(c.r - c.g) / chroma + 4.0f);
    }
    // Hues are a circle: 354 against 0 is 6 degrees off, not 354.
    const float off = std::fabs(std::remainder(degrees - hue, 360.0f));
    return off <= width;
}

bool IsRed(Rgb c) {
    return HasHue(c, 0.0f, 15.0f);
}
bool IsYellow(Rgb c) {
    return HasHue(c, 50.0f, 12.0f);
}
bool IsBlue(Rgb c) {
    return HasHue(c, 212.0f, 18.0f);
}

int StrokeCrossings(const Picture& picture, const Area& area) {
    int crossings = 0;
    for (int y = area.top; y < area.bottom; y += 2) {
        int low = 255;
        int high = 0;
        for (int x = area.left; x < area.right; ++x) {
            low = std::min(low, picture.At(x, y).Luma());
            high = std::max(high, picture.At(x, y).Luma());
        }
        // On a nearly flat row, slight noise around the midpoint would count as strokes.
        if (high - low < 80) {
            continue;
        }
        const int middle = (low + high) / 2;
        bool bright = picture.At(area.left, y).Luma() > middle;
        for (int x = area.left + 1; x < area.right; ++x) {
            const bool now = picture.At(x, y).Luma() > middle;
            crossings += now != bright ? 1 : 0;
            bright = now;
        }
    }
    return crossings;
}

}  // namespace rw::test
