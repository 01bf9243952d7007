#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <tuple>

#include "platform/render/FontFace.h"

namespace rw::test {

// A font of round numbers, so a layout can be checked by hand. At pixel size P: ascent 3P/4, descent P/4, lines
// 5P/4 apart; every character advances P/2 (bold P/2 + 2), its ink starting a pixel right of the pen and reaching
// from the descent to the ascent. A space has no ink. "AV" kerns by -3. A glyph's texture coordinates name it: u
// is the character, v the pixel size plus 1000 when bold and 2000 when slanted, so a test can tell which face drew
// a quad.
class FakeFace final : public FontFace {
public:
    FakeFace(bool bold, bool italic, int32_t pixelSize) : _bold(bold), _italic(italic), _size(pixelSize) {}

    int32_t ascent() const override { return _size * 3 / 4; }
    int32_t descent() const override { return _size / 4; }
    int32_t lineHeight() const override { return _size * 5 / 4; }
    const Glyph& GetGlyph(char32_t character) override {
        auto [entry, added] = _glyphs.try_emplace(character);
        Glyph& glyph = entry->second;
        if (added) {
            glyph.advance = _size / 2 + (_bold ? 2 : 0);
            if (character != ' ') {
                glyph.left = 1;
                glyph.top = ascent();
                glyph.width = glyph.advance - 2;
                glyph.height = ascent() + descent();
                const float v = static_cast<float>(_size + (_bold ? 1000 : 0) + (_italic ? 2000 : 0));
                glyph.uvMin = Vector2(static_cast<float>(character), v);
                glyph.uvMax = Vector2(static_cast<float>(character) + 1.0f, v);
            }
        }
        return glyph;
    }
    int32_t Kerning(char32_t previous, char32_t next) override { return previous == 'A' && next == 'V' ? -3 : 0; }

private:
    bool _bold;
    bool _italic;
    int32_t _size;
    std::map<char32_t, Glyph> _glyphs;
};

// Hands out fake faces and counts how often one was asked for, so a test sees when text was laid out again.
class FakeGlyphs final : public GlyphSource {
public:
    FontFace& Face(bool bold, bool italic, int32_t pixelSize) override {
        ++faceRequests;
        std::unique_ptr<FakeFace>& face = _faces[{bold, italic, pixelSize}];
        if (!face) {
            face = std::make_unique<FakeFace>(bold, italic, pixelSize);
        }
        return *face;
    }
    uint64_t generation() const override { return atlasGeneration; }

    int64_t faceRequests = 0;
    uint64_t atlasGeneration = 1;

private:
    std::map<std::tuple<bool, bool, int32_t>, std::unique_ptr<FakeFace>> _faces;
};

}  // namespace rw::test
