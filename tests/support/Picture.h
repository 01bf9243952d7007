#pragma once

#include <filesystem>
#include <memory>

#include "platform/assets/AssetDatabase.h"
#include "platform/assets/Texture.h"
#include "platform/ui/UiRect.h"

namespace rw {
class SceneObject;
}

namespace rw::test {

struct Rgb {
    int r = 0;
    int g = 0;
    int b = 0;
    int Luma() const { return (r * 3 + g * 6 + b) / 10; }
};

// A PNG read back through the engine's own image loader: 8-bit RGBA, rows from the top down.
class Picture {
public:
    explicit Picture(const std::filesystem::path& file);

    bool Loaded() const { return _texture != nullptr; }
    int width() const { return _texture->width; }
    int height() const { return _texture->height; }
    Rgb At(int x, int y) const;

private:
    AssetDatabase _assets;
    std::shared_ptr<const Texture> _texture;
};

// An area in picture pixels, rows from the top.
struct Area {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

// A screen rectangle (origin bottom left, as the layout and the camera give them) on a picture `height` pixels
// tall, shrunk by `inset` of its size on every side so anti-aliased borders and drop shadows do not count.
Area AreaOf(const UiRect& rect, float inset, int height);
// A widget's layout rectangle.
Area AreaOf(const SceneObject& widget, float inset, int height);

// The share of the pixels of the ellipse inside an area that `matches` picks: round buttons leave the corners of
// their rectangle to whatever lies behind.
template <class Match>
double ShareOf(const Picture& picture, const Area& area, Match matches) {
    const double cx = (area.left + area.right) / 2.0;
    const double cy = (area.top + area.bottom) / 2.0;
    const double rx = (area.right - area.left) / 2.0;
    const double ry = (area.bottom - area.top) / 2.0;
    long hits = 0;
    long total = 0;
    for (int y = std::max(area.top, 0); y < std::min(area.bottom, picture.height()); ++y) {
        for (int x = std::max(area.left, 0); x < std::min(area.right, picture.width()); ++x) {
            const double u = (x + 0.5 - cx) / rx;
            const double v = (y + 0.5 - cy) / ry;
            if (u * u + v * v > 1.0) {
                continue;
            }
            hits += matches(picture.At(x, y)) ? 1 : 0;
            ++total;
        }
    }
    return total > 0 ? static_cast<double>(hits) / static_cast<double>(total) : 0.0;
}

// A strong, bright colour whose hue lies within `width` degrees of `hue`: the face of a colour button, not its
// darker rim, its shadow or the grey road behind it.
bool HasHue(Rgb c, float hue, float width);
bool IsRed(Rgb c);
bool IsYellow(Rgb c);
bool IsBlue(Rgb c);

// Text is many strokes: along the rows of its area the brightness crosses from glyph to background and back far
// more often than over a flat fill or a gradient.
int StrokeCrossings(const Picture& picture, const Area& area);

}  // namespace rw::test
