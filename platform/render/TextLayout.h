#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/render/FontFace.h"
#include "platform/ui/Label.h"
#include "platform/ui/RichText.h"
#include "platform/ui/UiRect.h"

namespace rw {

// Places the glyphs of a label's styled runs in its box: lines broken at '\n' (and, with a wrap width, at the last
// space that keeps a line inside it), each line aligned on its own, the block aligned as a whole. Works in raster
// pixels, Y up from the box's lower-left corner, with every glyph on a whole pixel so text stays crisp. Keeps its
// buffers between calls, so laying out again allocates nothing once they have grown.
class TextLayout {
public:
    struct Settings {
        // The box in raster pixels.
        Vector2 box;
        Label::Alignment alignment = Label::Alignment::Center;
        // Raster pixels per canvas unit: run font sizes are in canvas units.
        float pixelsPerUnit = 1.0f;
        // Lines longer than this break at their last space; 0 breaks only at '\n'.
        float wrapWidth = 0.0f;
    };

    struct Quad {
        UiRect rect;
        Vector2 uvMin;
        Vector2 uvMax;
        Color color;
    };

    struct Line {
        // Without trailing spaces.
        float width = 0.0f;
        float height = 0.0f;
        // Above the box's bottom edge.
        float baseline = 0.0f;
        float left = 0.0f;
    };

    // The pixel size a run of `fontSize` canvas units is rasterised at.
    static int32_t PixelSize(float fontSize, float pixelsPerUnit);
    // Next character of UTF-8 text at `at`, which moves past it; malformed bytes read as U+FFFD.
    static char32_t NextCharacter(std::string_view text, size_t& at);

    void Layout(const std::vector<TextRun>& runs, const Settings& settings, GlyphSource& glyphs);

    // The glyphs with ink, in reading order.
    const std::vector<Quad>& quads() const { return _quads; }
    const std::vector<Line>& lines() const { return _lines; }

private:
    struct Placed {
        const Glyph* glyph;
        float x;
        Color color;
        int32_t ascent;
        int32_t lineHeight;
        bool space;
    };
    struct OpenLine {
        size_t first;
        int32_t ascent;
        int32_t lineHeight;
    };

    void StartLine(size_t first, const FontFace& face);
    // Moves the glyphs after `breakIndex`, and the one about to be placed at `nextX`, onto a new line; returns how
    // far left they moved.
    float BreakAfter(size_t breakIndex, float nextX, const FontFace& face);
    void FinishLines(const Settings& settings);

    std::vector<Placed> _placed;
    std::vector<OpenLine> _open;
    std::vector<Line> _lines;
    std::vector<Quad> _quads;
};

}  // namespace rw
