/*
 * Breaks styled runs of UTF-8 text into lines and turns them into textured quads inside a box.
 * Layout walks the characters once, placing each glyph along a pen that restarts at 0 on every
 * line and wrapping at the last space when a word overflows. FinishLines then measures the lines,
 * aligns them and emits the quads. _placed holds the glyphs of all lines in order and _open holds
 * the index where each line starts, so a line ends where the next begins. Coordinates are pixels
 * with y upward from the bottom of the box.
 */
#include "platform/render/TextLayout.h"

#include <algorithm>
#include <cmath>

namespace rw {

namespace {

// Stands in for malformed UTF-8, so that bad input shows up as a character instead of stopping the
// layout.
constexpr char32_t Replacement = 0xFFFD;
// Beyond this a glyph would fill much of the atlas on its own; nobody reads text that big on a phone.
constexpr int32_t LargestPixelSize = 400;

// The middle row is neither top nor bottom, and the centre column neither left nor right;
// FinishLines centres whatever these four tests turn down.
bool IsTop(Label::Alignment alignment) {
    return alignment == Label::Alignment::TopLeft || alignment == Label::Alignment::Top ||
           alignment == Label::Alignment::TopRight;
}

bool IsBottom(Label::Alignment alignment) {
    return alignment == Label::Alignment::BottomLeft || alignment == Label::Alignment::Bottom ||
           alignment == Label::Alignment::BottomRight;
}

bool IsLeft(Label::Alignment alignment) {
    return alignment == Label::Alignment::TopLeft || alignment == Label::Alignment::Left ||
           alignment == Label::Alignment::BottomLeft;
}

bool IsRight(Label::Alignment alignment) {
    return alignment == Label::Alignment::TopRight || alignment == Label::Alignment::Right ||
           alignment == Label::Alignment::BottomRight;
}

}  // namespace

int32_t TextLayout::PixelSize(float fontSize, float pixelsPerUnit) {
    const float pixels = fontSize * pixelsPerUnit;
    // Written as a negation so that NaN, for which every comparison is false, ends up at 1 along
    // with zero and negative sizes.
    if (!(pixels >= 1.0f)) {
        return 1;
    }
    return std::min(static_cast<int32_t>(std::lround(pixels)), LargestPixelSize);
}

// Reads one character and moves `at` past it. `at` must be inside the text on entry; at least one
// byte is consumed each time, so the caller's loop ends even on garbage.
char32_t TextLayout::NextCharacter(std::string_view text, size_t& at) {
    const auto lead = static_cast<unsigned char>(text[at++]);
    if (lead < 0x80) {
        return lead;
    }
    int32_t extra = 0;
    char32_t value = 0;
    // The lead byte's high bits give the number of bytes that follow, and its low bits the start
    // of the value: for C3 A9, 0x03 shifted by six and joined with 0x29 is 0xE9, an e with an
    // acute accent.
    if ((lead & 0xE0) == 0xC0) {
        extra = 1;
        value = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2;
        value = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3;
        value = lead & 0x07;
    } else {
        return Replacement;
    }
    for (int32_t i = 0; i < extra; ++i) {
        // The byte that breaks the sequence is not consumed, so it is read afresh as the start of
        // the next character.
        if (at >= text.size() || (static_cast<unsigned char>(text[at]) & 0xC0) != 0x80) {
            return Replacement;
        }
        value = (value << 6) | (static_cast<unsigned char>(text[at++]) & 0x3F);
    }
    return value;
}

void TextLayout::StartLine(size_t first, const FontFace& face) {
    _open.push_back({first, face.ascent(), face.lineHeight()});
}

// Opens a line after the given space and moves the glyphs already placed beyond it back to x = 0.
// It returns the distance moved, so that the caller can move the glyph still in hand by the same
// amount.
float TextLayout::BreakAfter(size_t breakIndex, float nextX, const FontFace& face) {
    const size_t first = breakIndex + 1;
    // When the word's first character is the one that overflows, nothing of it is placed yet, and it is that
    // character that must go to the start of the line.
    const float shift = first < _placed.size() ? _placed[first].x : nextX;
    for (size_t i = first; i < _placed.size(); ++i) {
        _placed[i].x -= shift;
    }
    StartLine(first, face);
    return shift;
}

void TextLayout::Layout(const std::vector<TextRun>& runs, const Settings& settings, GlyphSource& glyphs) {
    _placed.clear();
    _open.clear();
    _lines.clear();
    _quads.clear();
    if (runs.empty()) {
        return;
    }
    float pen = 0.0f;
    char32_t previous = 0;
    const FontFace* previousFace = nullptr;
    // The last space on the open line, as an index into _placed.
    std::ptrdiff_t lastSpace = -1;
    for (const TextRun& run : runs) {
        FontFace& face =
            glyphs.Face(run.style.bold, run.style.italic, PixelSize(run.style.fontSize, settings.pixelsPerUnit));
        // Only the first run opens a line here; later runs carry on along the line the previous
        // one left open.
        if (_open.empty()) {
            StartLine(0, face);
        }
        for (size_t at = 0; at < run.text.size();) {
            const char32_t character = NextCharacter(run.text, at);
            if (character == '\r') {
                continue;
            }
            if (character == '\n') {
                StartLine(_placed.size(), face);
                pen = 0.0f;
                previous = 0;
                lastSpace = -1;
                continue;
            }
            // _placed keeps the address of this glyph until FinishLines has run, so glyphs must
            // not move in memory as more are fetched.
            const Glyph& glyph = face.GetGlyph(character);
            const bool space = character == ' ' || character == '\t';
            // Kerning applies only between neighbours from the same face, and not across a line
            // break, where `previous` is 0.
            float x = pen + static_cast<float>(
                                previousFace == &face && previous != 0 ? face.Kerning(previous, character) : 0);
            const bool overflows = x + static_cast<float>(glyph.left + glyph.width) > settings.wrapWidth;
            // Spaces may hang over the edge, and a word with no space before it on its line runs
            // on unbroken. A wrap width of zero or less turns wrapping off.
            if (settings.wrapWidth > 0.0f && !space && overflows && lastSpace >= 0) {
                const float shift = BreakAfter(static_cast<size_t>(lastSpace), x, face);
                // If the word began at 80 and this glyph would sit at 110, the word now starts at
                // 0 and this glyph goes to 30.
                x -= shift;
                lastSpace = -1;
            }
            _placed.push_back({&glyph, x, run.style.color, face.ascent(), face.lineHeight(), space});
            pen = x + static_cast<float>(glyph.advance);
            if (space) {
                lastSpace = static_cast<std::ptrdiff_t>(_placed.size()) - 1;
            }
            previous = character;
            previousFace = &face;
        }
    }
    FinishLines(settings);
}

void TextLayout::FinishLines(const Settings& settings) {
    float total = 0.0f;
    for (size_t l = 0; l < _open.size(); ++l) {
        const size_t first = _open[l].first;
        const size_t end = l + 1 < _open.size() ? _open[l + 1].first : _placed.size();
        Line line;
        int32_t ascent = 0;
        int32_t lineHeight = 0;
        for (size_t i = first; i < end; ++i) {
            const Placed& placed = _placed[i];
            ascent = std::max(ascent, placed.ascent);
            lineHeight = std::max(lineHeight, placed.lineHeight);
            // Spaces at the end do not count towards the width, or they would push centred and
            // right-aligned lines to the left. Spaces between words still count through the x of
            // the glyphs after them.
            if (!placed.space) {
                line.width = std::max(line.width, placed.x + static_cast<float>(placed.glyph->advance));
            }
        }
        if (first == end) {
            // An empty line still takes the room of the font it was started in.
            ascent = _open[l].ascent;
            lineHeight = _open[l].lineHeight;
        }
        line.height = static_cast<float>(lineHeight);
        // Holds only the ascent for now; the second pass turns it into a height in the box once
        // the line's top is known.
        line.baseline = static_cast<float>(ascent);
        _lines.push_back(line);
        total += line.height;
    }
    float top = settings.box.y;
    if (!IsTop(settings.alignment)) {
        // For the bottom row the block's top is its own height, so the last line ends at 0. In the
        // middle, a box 100 high with 40 of text starts at 70, leaving 30 above and below.
        top = IsBottom(settings.alignment) ? total : (settings.box.y + total) * 0.5f;
    }
    // Ascents and line heights are whole numbers, so rounding the top once keeps every baseline on
    // a whole pixel and the glyphs sharp.
    top = std::round(top);
    for (size_t l = 0; l < _lines.size(); ++l) {
        Line& line = _lines[l];
        line.baseline = top - line.baseline;
        top -= line.height;
        if (IsLeft(settings.alignment)) {
            line.left = 0.0f;
        } else if (IsRight(settings.alignment)) {
            line.left = std::round(settings.box.x - line.width);
        } else {
            line.left = std::round((settings.box.x - line.width) * 0.5f);
        }
        const size_t first = _open[l].first;
        const size_t end = l + 1 < _open.size() ? _open[l + 1].first : _placed.size();
        for (size_t i = first; i < end; ++i) {
            const Placed& placed = _placed[i];
            const Glyph& glyph = *placed.glyph;
            // Glyphs without ink, such as spaces, have already done their part by moving the pen.
            if (!glyph.HasInk()) {
                continue;
            }
            const float x = line.left + std::round(placed.x) + static_cast<float>(glyph.left);
            // The glyph's top is measured up from the baseline, so taking off its height gives the
            // lower edge.
            const float y = line.baseline + static_cast<float>(glyph.top - glyph.height);
            _quads.push_back({UiRect(x, y, static_cast<float>(glyph.width), static_cast<float>(glyph.height)),
                              glyph.uvMin, glyph.uvMax, placed.color});
        }
    }
}

}  // namespace rw
