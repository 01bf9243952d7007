/*
 * Makes a square icon with real transparency out of two renders of the same view, one over black
 * and one over white. The difference between the two gives each pixel's coverage; blocks of pixels
 * are averaged down to icon size, laid over a soft shadow and turned back into plain colour and
 * alpha. Colours stay multiplied by their coverage until that last conversion, and the empty
 * pixels are filled in only once the whole icon is written.
 */
#include "tools/vehicle_icons/IconImage.h"

#include <algorithm>
#include <cmath>

namespace rw {

namespace {

// Colour already multiplied by alpha, so samples can simply be added and averaged: an empty pixel
// adds nothing to the colour. The defaults are a fully clear pixel.
struct Premultiplied {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;
};

// Pixels are stored row by row, four bytes each. x and y must lie inside the image, as nothing
// here checks them.
float Channel(const IconImage::Pixels& image, int32_t x, int32_t y, int32_t channel) {
    const size_t index = (static_cast<size_t>(y) * static_cast<size_t>(image.width) + static_cast<size_t>(x)) * 4u;
    return static_cast<float>(image.rgba[index + static_cast<size_t>(channel)]) / 255.0f;
}

// Over black a pixel is colour times coverage; over white it is that plus the white left uncovered.
Premultiplied Matte(const IconImage::Pixels& overBlack, const IconImage::Pixels& overWhite, int32_t x, int32_t y) {
    // Half-covered red is (0.5, 0, 0) over black and (1, 0.5, 0.5) over white: the differences add
    // up to 1.5, a third of that is 0.5, and so alpha is 0.5.
    float uncovered = 0.0f;
    for (int32_t c = 0; c < 3; ++c) {
        uncovered += Channel(overWhite, x, y, c) - Channel(overBlack, x, y, c);
    }
    const float alpha = std::clamp(1.0f - uncovered / 3.0f, 0.0f, 1.0f);
    // The renders' dither leaves a faint difference everywhere: it is no coverage.
    if (alpha < 2.0f / 255.0f) {
        return {};
    }
    // A premultiplied colour cannot exceed its coverage, so noise above that is cut off; otherwise
    // the later division by alpha could pass 1.
    return {std::min(Channel(overBlack, x, y, 0), alpha), std::min(Channel(overBlack, x, y, 1), alpha),
            std::min(Channel(overBlack, x, y, 2), alpha), alpha};
}

// The sign tells on which side of a the vector b lies, and summed round a polygon the result is
// twice its signed area.
float Cross(const Vector2& a, const Vector2& b) {
    return a.x * b.y - a.y * b.x;
}

// Distance from `point` to the outline of a convex polygon, negative inside.
float SignedDistance(const std::vector<Vector2>& polygon, const Vector2& point) {
    float nearest = 1e9f;
    bool inside = true;
    // Takes its sign from the direction in which the points run, so either order works. The unit
    // square gives 2 one way round and -2 the other.
    float turn = 0.0f;
    for (size_t i = 0; i < polygon.size(); ++i) {
        const Vector2& a = polygon[i];
        const Vector2& b = polygon[(i + 1) % polygon.size()];
        turn += Cross(a, b);
        const Vector2 edge = b - a;
        // Clamping keeps the nearest point on the edge itself and not on its extension. The small
        // floor avoids dividing by zero when two neighbouring points coincide.
        const float t =
            std::clamp(Vector2::Dot(point - a, edge) / std::max(Vector2::Dot(edge, edge), 1e-9f), 0.0f, 1.0f);
        nearest = std::min(nearest, Vector2::Distance(point, a + edge * t));
    }
    // Needs the finished turn, hence a second loop. A point is outside as soon as one edge has it
    // on the wrong side, which holds only for convex shapes. For the unit square, (2, 0.5) fails
    // at the edge x = 1 and gets a distance of +1.
    for (size_t i = 0; i < polygon.size(); ++i) {
        const Vector2& a = polygon[i];
        const Vector2& b = polygon[(i + 1) % polygon.size()];
        if (Cross(b - a, point - a) * turn < 0.0f) {
            inside = false;
        }
    }
    return inside ? -nearest : nearest;
}

// Rises from 0 to 1 with a flat start and end; a quarter of the way gives about 0.16. The two
// limits must differ.
float SmoothStep(float from, float to, float value) {
    const float t = std::clamp((value - from) / (to - from), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

// Clamps before the cast, so a value slightly out of range cannot wrap round; 0.5 becomes 128.
uint8_t Byte(float value) {
    return static_cast<uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

// Fully see-through pixels take the colour of their covered neighbours, a few pixels out, so a scaled icon does not
// fade into black at its edges.
void Bleed(IconImage::Pixels& icon, int32_t passes) {
    // Marks pixels whose colour may be passed on. Only colour is written below; alpha stays 0, so
    // the filled pixels remain invisible.
    std::vector<bool> coloured(static_cast<size_t>(icon.width) * static_cast<size_t>(icon.height));
    for (size_t i = 0; i < coloured.size(); ++i) {
        coloured[i] = icon.rgba[i * 4u + 3u] != 0;
    }
    for (int32_t pass = 0; pass < passes; ++pass) {
        // New marks go into a copy, so a pixel filled in this pass is not a source until the next
        // one. The colour therefore spreads exactly one pixel per pass, whatever the scan order.
        std::vector<bool> next = coloured;
        for (int32_t y = 0; y < icon.height; ++y) {
            for (int32_t x = 0; x < icon.width; ++x) {
                const size_t at = static_cast<size_t>(y) * static_cast<size_t>(icon.width) + static_cast<size_t>(x);
                if (coloured[at]) {
                    continue;
                }
                int32_t total[3] = {0, 0, 0};
                int32_t count = 0;
                const int32_t around[4][2] = {{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}};
                for (const auto& [nx, ny] : around) {
                    if (nx < 0 || ny < 0 || nx >= icon.width || ny >= icon.height) {
                        continue;
                    }
                    const size_t n =
                        static_cast<size_t>(ny) * static_cast<size_t>(icon.width) + static_cast<size_t>(nx);
                    if (!coloured[n]) {
                        continue;
                    }
                    for (int32_t c = 0; c < 3; ++c) {
                        total[c] += icon.rgba[n * 4u + static_cast<size_t>(c)];
                    }
                    ++count;
                }
                if (count == 0) {
                    continue;
                }
                for (int32_t c = 0; c < 3; ++c) {
                    // Adding half the count rounds to the nearest value: a total of 5 over 2
                    // neighbours gives 3.
                    icon.rgba[at * 4u + static_cast<size_t>(c)] = static_cast<uint8_t>((total[c] + count / 2) / count);
                }
                next[at] = true;
            }
        }
        coloured = std::move(next);
    }
}

}  // namespace

// Both renders must have the same dimensions and measure at least size pixels each way. The shadow
// outline is given in the renders' pixels and must be convex.
IconImage::Pixels IconImage::Compose(const Pixels& overBlack, const Pixels& overWhite, int32_t size,
                                     const std::vector<Vector2>& shadow) {
    // A whole number of render pixels goes into each icon pixel, and the rest is cropped evenly. A
    // 1100 by 1024 render at size 256 gives factor 4, left 38 and top 0.
    const int32_t factor = std::max(1, std::min(overBlack.width, overBlack.height) / size);
    const int32_t left = (overBlack.width - factor * size) / 2;
    const int32_t top = (overBlack.height - factor * size) / 2;
    // The outline in icon pixels: with left 38 and factor 4, x = 238 becomes 50.
    std::vector<Vector2> small;
    for (const Vector2& point : shadow) {
        small.emplace_back((point.x - static_cast<float>(left)) / static_cast<float>(factor),
                           (point.y - static_cast<float>(top)) / static_cast<float>(factor));
    }
    // Grows with the icon, so the shadow's edge looks equally soft at each size.
    const float softness = ShadowSoftness * static_cast<float>(size);

    Pixels icon;
    icon.width = size;
    icon.height = size;
    icon.rgba.resize(static_cast<size_t>(size) * static_cast<size_t>(size) * 4u);
    const float samples = static_cast<float>(factor * factor);
    for (int32_t y = 0; y < size; ++y) {
        for (int32_t x = 0; x < size; ++x) {
            Premultiplied sum;
            for (int32_t sy = 0; sy < factor; ++sy) {
                for (int32_t sx = 0; sx < factor; ++sx) {
                    const Premultiplied p = Matte(overBlack, overWhite, left + x * factor + sx, top + y * factor + sy);
                    sum = {sum.r + p.r, sum.g + p.g, sum.b + p.b, sum.a + p.a};
                }
            }
            Premultiplied car{sum.r / samples, sum.g / samples, sum.b / samples, sum.a / samples};
            float shade = 0.0f;
            // Fewer than three points enclose no area, so the icon then gets no shadow.
            if (small.size() >= 3) {
                const float distance =
                    SignedDistance(small, Vector2(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f));
                // Full opacity from softness inside the outline, half of it on the outline and
                // none from softness outside.
                shade = ShadowOpacity * (1.0f - SmoothStep(-softness, softness, distance));
            }
            // The vehicle over its shadow; the shadow is a cool near-black.
            const float under = shade * (1.0f - car.a);
            const Premultiplied out{car.r + 0.05f * under, car.g + 0.06f * under, car.b + 0.09f * under, car.a + under};
            const size_t index = (static_cast<size_t>(y) * static_cast<size_t>(size) + static_cast<size_t>(x)) * 4u;
            // Avoids dividing by a zero alpha below; Bleed may still give such a pixel a colour.
            if (out.a <= 0.0f) {
                icon.rgba[index] = icon.rgba[index + 1] = icon.rgba[index + 2] = icon.rgba[index + 3] = 0;
                continue;
            }
            // Dividing by alpha gives back the plain colour that the icon stores: 0.425 at alpha
            // 0.85 is 0.5.
            icon.rgba[index] = Byte(out.r / out.a);
            icon.rgba[index + 1] = Byte(out.g / out.a);
            icon.rgba[index + 2] = Byte(out.b / out.a);
            icon.rgba[index + 3] = Byte(out.a);
        }
    }
    // Comes last because it reads the finished alpha bytes. Four passes carry colour up to four
    // pixels out from the visible edge.
    Bleed(icon, 4);
    return icon;
}

}  // namespace rw
