#pragma once

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/render/FontFace.h"
#include "platform/render/FontFinder.h"

namespace rw {

// The UI font rasterised through SDL_ttf into one coverage texture (one byte a pixel, top row first), a glyph at a
// time as text asks for it, for every cut and pixel size in use. When it fills up, the glyphs that did not fit
// draw nothing for a frame; the next BeginFrame doubles it (up to LargestSize), clears it and changes the
// generation, so layouts are redone and only the glyphs still in use come back. The game's screens fill about
// half of the starting size.
class GlyphAtlas final : public GlyphSource {
public:
    static constexpr int32_t DefaultSize = 1024;
    static constexpr int32_t LargestSize = 2048;

    explicit GlyphAtlas(int32_t size = DefaultSize);
    ~GlyphAtlas() override;
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    // Checks that both fonts open; false with a one-line error naming the file otherwise.
    bool Open(const FontFinder::Fonts& fonts, std::string& error);

    FontFace& Face(bool bold, bool italic, int32_t pixelSize) override;
    uint64_t generation() const override { return _generation; }

    // Before a frame's text is laid out: clears the atlas if the last frame overflowed it.
    void BeginFrame();

    int32_t size() const { return _size; }
    // size() x size() coverage bytes, top row first.
    const uint8_t* pixels() const { return _pixels.get(); }
    // The rows written since the last call, [first, end); false when none were. Rows never written are never
    // sampled: a texture made to the atlas's size needs no more than these.
    bool TakeChangedRows(int32_t& first, int32_t& end);

private:
    class SizedFace;
    struct Shelf {
        int32_t y;
        int32_t height;
        int32_t x;
    };

    struct FreePixels {
        void operator()(uint8_t* pixels) const { std::free(pixels); }
    };
    using Pixels = std::unique_ptr<uint8_t[], FreePixels>;
    static Pixels ZeroPixels(int32_t size);

    // A place for a w x h block, or false when the atlas is full.
    bool Reserve(int32_t width, int32_t height, int32_t& x, int32_t& y);
    void Clear();

    int32_t _size;
    Pixels _pixels;
    std::vector<Shelf> _shelves;
    int32_t _nextShelfY = 0;
    int32_t _changedFirst = 0;
    int32_t _changedEnd = 0;
    bool _overflowed = false;
    uint64_t _generation = 1;
    FontFinder::Fonts _fonts;
    bool _ttfStarted = false;
    std::unordered_map<uint32_t, std::unique_ptr<SizedFace>> _faces;
};

}  // namespace rw
