#pragma once

#include <cstdint>

#include "platform/math/Vector2.h"

namespace rw {

// One rasterised character of a font at one pixel size, as text layout needs it. Pixels, whole numbers, Y up:
// the ink box starts `left` to the right of the pen and its top edge lies `top` above the baseline.
struct Glyph {
    int32_t advance = 0;
    int32_t left = 0;
    int32_t top = 0;
    int32_t width = 0;
    int32_t height = 0;
    // The atlas texture coordinates of the ink box's lower-left and upper-right corners.
    Vector2 uvMin;
    Vector2 uvMax;

    bool HasInk() const { return width > 0 && height > 0; }
};

// A font at one pixel size that hands out its glyphs, rasterising them on first use.
class FontFace {
public:
    virtual ~FontFace() = default;

    // Pixels above the baseline that the tallest letters reach, and below it for descenders (positive).
    virtual int32_t ascent() const = 0;
    virtual int32_t descent() const = 0;
    // From one baseline to the next.
    virtual int32_t lineHeight() const = 0;
    // A character the font lacks comes back as its replacement box (or as empty ink with an advance).
    // The reference stays valid until the source is reset.
    virtual const Glyph& GetGlyph(char32_t character) = 0;
    // Extra advance between the two characters, usually zero or negative.
    virtual int32_t Kerning(char32_t previous, char32_t next) = 0;
};

// Gives text layout the faces it asks for: the UI font in its regular, bold and slanted cuts at any pixel size.
class GlyphSource {
public:
    virtual ~GlyphSource() = default;

    virtual FontFace& Face(bool bold, bool italic, int32_t pixelSize) = 0;
    // Changes whenever glyphs handed out before lose their place in the atlas: layouts made earlier are stale.
    virtual uint64_t generation() const = 0;
};

}  // namespace rw
