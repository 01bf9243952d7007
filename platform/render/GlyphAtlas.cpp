/*
 * Turns characters into glyphs packed in one square coverage texture. Face hands out a cached face
 * for each cut and pixel size; its GetGlyph rasterises a character on first request, trims it to
 * its ink and asks the atlas's Reserve for a place on a shelf. Reserve also widens the range of
 * changed rows, which TakeChangedRows hands over and resets. When no place is left, only a flag is
 * set, so positions already given out stay valid until the next BeginFrame forgets the glyphs and
 * clears the atlas. Open has to succeed before Face can give visible text.
 */
#include "platform/render/GlyphAtlas.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdlib>

#include "platform/core/Log.h"

namespace rw {

namespace {

// Transparent pixels kept around every glyph so linear filtering never reads a neighbour's ink.
constexpr int32_t Padding = 1;

std::string TtfReason() {
    const char* reason = TTF_GetError();
    return reason != nullptr && reason[0] != '\0' ? reason : "no reason given";
}

}  // namespace

// One cut of the font at one pixel size, with the glyphs rasterised so far.
class GlyphAtlas::SizedFace final : public FontFace {
public:
    // A null font is allowed: the metrics stay 0 and GetGlyph answers with an empty glyph. SDL_ttf
    // gives the descent as a negative number, so it is negated into a distance below the baseline.
    SizedFace(GlyphAtlas& atlas, TTF_Font* font) : _atlas(atlas), _font(font) {
        if (_font != nullptr) {
            _ascent = TTF_FontAscent(_font);
            _descent = -TTF_FontDescent(_font);
            _lineHeight = TTF_FontLineSkip(_font);
        }
    }
    ~SizedFace() override {
        if (_font != nullptr) {
            TTF_CloseFont(_font);
        }
    }
    SizedFace(const SizedFace&) = delete;
    SizedFace& operator=(const SizedFace&) = delete;

    int32_t ascent() const override { return _ascent; }
    int32_t descent() const override { return _descent; }
    int32_t lineHeight() const override { return _lineHeight; }

    // The reference points into the map, which keeps its elements in place as it grows, so it
    // holds until Forget or the face's end. A glyph that found no room is the exception: the next
    // one to fail overwrites it.
    const Glyph& GetGlyph(char32_t character) override {
        if (auto found = _glyphs.find(character); found != _glyphs.end()) {
            return found->second;
        }
        if (_font == nullptr) {
            return _none;
        }
        // A character the font lacks is drawn as U+FFFD, or as a question mark if that is lacking
        // too. The result is stored under the character asked for, so the search for a substitute
        // runs once per character.
        const char32_t shown = Provides(character) ? character : (Provides(0xFFFD) ? 0xFFFD : U'?');
        Glyph glyph;
        // False means only that the atlas had no room. A glyph SDL_ttf cannot measure or render
        // counts as done and is remembered without ink, so it is not tried again on every request.
        if (!Rasterise(shown, glyph)) {
            // Full: this frame goes without the glyph, and it is not remembered, so it comes back after the clear.
            _missing = glyph;
            return _missing;
        }
        return _glyphs.emplace(character, glyph).first->second;
    }

    int32_t Kerning(char32_t previous, char32_t next) override {
        return _font != nullptr ? TTF_GetFontKerningSizeGlyphs32(_font, previous, next) : 0;
    }

    void Forget() { _glyphs.clear(); }

private:
    bool Provides(char32_t character) const { return TTF_GlyphIsProvided32(_font, character) != 0; }

    // Renders the glyph, trims it to its ink and copies the ink into the atlas. SDL_ttf draws a glyph on a strip
    // as tall as the font with the baseline `ascent` rows down and the pen as far right as the glyph reaches
    // left of it.
    bool Rasterise(char32_t character, Glyph& glyph) {
        int minX = 0;
        int maxX = 0;
        int minY = 0;
        int maxY = 0;
        int advance = 0;
        if (TTF_GlyphMetrics32(_font, character, &minX, &maxX, &minY, &maxY, &advance) != 0) {
            // Nothing has been filled in yet, so the glyph keeps its default values.
            return true;
        }
        // Set before any ink is placed, so a blank glyph, or one the atlas had no room for, still
        // moves the pen.
        glyph.advance = advance;
        SDL_Surface* surface = TTF_RenderGlyph32_Blended(_font, character, SDL_Color{255, 255, 255, 255});
        if (surface == nullptr) {
            return true;
        }
        // With minX = -2 the pen stands at column 2 of the strip, so ink starting at column 0 gets
        // left = -2.
        const bool done = CopyInk(*surface, minX < 0 ? -minX : 0, glyph);
        SDL_FreeSurface(surface);
        return done;
    }

    bool CopyInk(SDL_Surface& surface, int32_t penColumn, Glyph& glyph) {
        SDL_LockSurface(&surface);
        const SDL_PixelFormat& format = *surface.format;
        // The text is rendered in white, so the alpha channel alone holds the coverage. The bytes
        // are copied out because a row pointer need not be aligned for a 32-bit read.
        const auto coverage = [&](int32_t x, int32_t y) -> uint8_t {
            const auto* row = static_cast<const uint8_t*>(surface.pixels) + static_cast<ptrdiff_t>(y) * surface.pitch;
            Uint32 pixel = 0;
            SDL_memcpy(&pixel, row + static_cast<ptrdiff_t>(x) * format.BytesPerPixel, format.BytesPerPixel);
            return static_cast<uint8_t>((pixel & format.Amask) >> format.Ashift);
        };
        // The box starts inside out, so a surface without ink, such as a space, fails the test
        // below: it takes no room in the atlas and still counts as placed.
        int32_t x0 = surface.w;
        int32_t x1 = -1;
        int32_t y0 = surface.h;
        int32_t y1 = -1;
        for (int32_t y = 0; y < surface.h; ++y) {
            for (int32_t x = 0; x < surface.w; ++x) {
                if (coverage(x, y) != 0) {
                    x0 = std::min(x0, x);
                    x1 = std::max(x1, x);
                    y0 = std::min(y0, y);
                    y1 = std::max(y1, y);
                }
            }
        }
        bool placed = true;
        if (x1 >= x0 && y1 >= y0) {
            const int32_t width = x1 - x0 + 1;
            const int32_t height = y1 - y0 + 1;
            int32_t ax = 0;
            int32_t ay = 0;
            // Ink of 10 x 12 reserves 12 x 14; ax and ay then step inside the border, which keeps
            // the zeros left by the last clear.
            placed = _atlas.Reserve(width + 2 * Padding, height + 2 * Padding, ax, ay);
            if (placed) {
                ax += Padding;
                ay += Padding;
                for (int32_t y = 0; y < height; ++y) {
                    uint8_t* out = _atlas._pixels.get() +
                                   static_cast<size_t>(ay + y) * static_cast<size_t>(_atlas._size) +
                                   static_cast<size_t>(ax);
                    for (int32_t x = 0; x < width; ++x) {
                        out[x] = coverage(x0 + x, y0 + y);
                    }
                }
                const float size = static_cast<float>(_atlas._size);
                glyph.left = x0 - penColumn;
                // The baseline lies `ascent` rows down, so with an ascent of 15, ink starting at
                // row 4 has its top 11 pixels above the baseline.
                glyph.top = _ascent - y0;
                glyph.width = width;
                glyph.height = height;
                // Row 0 is the top of the atlas, so uvMin takes the bottom row of the ink and
                // uvMax the top one. Ink of 10 x 12 at (1, 1) in an atlas of 1024 runs from (1,
                // 13) / 1024 to (11, 1) / 1024.
                glyph.uvMin = Vector2(static_cast<float>(ax) / size, static_cast<float>(ay + height) / size);
                glyph.uvMax = Vector2(static_cast<float>(ax + width) / size, static_cast<float>(ay) / size);
            }
        }
        SDL_UnlockSurface(&surface);
        return placed;
    }

    GlyphAtlas& _atlas;
    TTF_Font* _font;
    int32_t _ascent = 0;
    int32_t _descent = 0;
    int32_t _lineHeight = 0;
    std::unordered_map<char32_t, Glyph> _glyphs;
    Glyph _none;
    Glyph _missing;
};

// _size is declared before _pixels, so the raised value is already set when the buffer is
// allocated from it.
GlyphAtlas::GlyphAtlas(int32_t size) : _size(std::max(size, 64)), _pixels(ZeroPixels(_size)) {}

GlyphAtlas::Pixels GlyphAtlas::ZeroPixels(int32_t size) {
    // calloc's fresh pages are zero without being written, so rows no glyph reaches cost no memory.
    return Pixels(static_cast<uint8_t*>(std::calloc(static_cast<size_t>(size) * static_cast<size_t>(size), 1)));
}

GlyphAtlas::~GlyphAtlas() {
    // Each face closes its font, which has to happen while SDL_ttf is still running.
    _faces.clear();
    if (_ttfStarted) {
        TTF_Quit();
    }
}

// A failure leaves the previous fonts and faces in use. Success destroys every face, so references
// obtained from Face before the call must not be used after it.
bool GlyphAtlas::Open(const FontFinder::Fonts& fonts, std::string& error) {
    if (!_ttfStarted) {
        if (TTF_Init() != 0) {
            error = "the text library could not start: " + TtfReason();
            return false;
        }
        _ttfStarted = true;
    }
    for (const std::filesystem::path& file : {fonts.regular, fonts.bold}) {
        // Opened only to prove that the file is a readable font; Face opens it again at each size
        // it needs.
        TTF_Font* font = TTF_OpenFont(file.string().c_str(), 16);
        if (font == nullptr) {
            error = "the UI font " + file.string() + " could not be opened: " + TtfReason();
            return false;
        }
        TTF_CloseFont(font);
    }
    _fonts = fonts;
    _faces.clear();
    Clear();
    return true;
}

FontFace& GlyphAtlas::Face(bool bold, bool italic, int32_t pixelSize) {
    // The size has to fit the low 16 bits of the key, as bits 16 and 17 hold the cut: bold at 20
    // pixels is 65536 + 20 = 65556.
    pixelSize = std::clamp(pixelSize, 1, 0xFFFF);
    const uint32_t key = static_cast<uint32_t>(pixelSize) | (bold ? 1u << 16 : 0u) | (italic ? 1u << 17 : 0u);
    if (auto found = _faces.find(key); found != _faces.end()) {
        return *found->second;
    }
    TTF_Font* font = nullptr;
    if (_ttfStarted) {
        font = TTF_OpenFont((bold ? _fonts.bold : _fonts.regular).string().c_str(), pixelSize);
        if (font == nullptr) {
            Log::Error("GlyphAtlas: the UI font could not be opened at " + std::to_string(pixelSize) +
                       " pixels: " + TtfReason() + "; that text stays blank");
        } else if (italic) {
            TTF_SetFontStyle(font, TTF_STYLE_ITALIC);
        }
    }
    // A face without a font is kept as well, so the error is logged once for each key, not on
    // every request.
    return *_faces.emplace(key, std::make_unique<SizedFace>(*this, font)).first->second;
}

void GlyphAtlas::BeginFrame() {
    if (!_overflowed) {
        return;
    }
    // Every remembered glyph points at a place that is about to be cleared or moved, so all faces
    // forget theirs, while the faces and their open fonts stay.
    for (auto& [key, face] : _faces) {
        face->Forget();
    }
    if (_size < LargestSize) {
        _size = std::min(_size * 2, LargestSize);
        _pixels = ZeroPixels(_size);
        // The new buffer is already zero, so Clear is left with no rows to wipe. At LargestSize
        // the old buffer is kept and Clear wipes its used rows.
        _nextShelfY = 0;
    }
    Clear();
    ++_generation;
}

void GlyphAtlas::Clear() {
    // Rows past the last shelf were never written.
    std::fill_n(_pixels.get(), static_cast<size_t>(_nextShelfY) * static_cast<size_t>(_size), uint8_t{0});
    _shelves.clear();
    _nextShelfY = 0;
    _overflowed = false;
    // Nothing goes up until glyphs are placed: a glyph's rows go up whole, its clear border with them, and a
    // glyph's quad never samples past that border, so rows no glyph uses are never read.
    _changedFirst = 0;
    _changedEnd = 0;
}

bool GlyphAtlas::Reserve(int32_t width, int32_t height, int32_t& x, int32_t& y) {
    // A block larger than the whole atlas also asks for growth, and may fit once BeginFrame has
    // doubled it.
    if (width > _size || height > _size) {
        _overflowed = true;
        return false;
    }
    // The lowest shelf that fits wins. A block 20 high accepts shelves from 20 to 20 + 5 + 2 = 27
    // rows high.
    Shelf* best = nullptr;
    for (Shelf& shelf : _shelves) {
        // A shelf much taller than the glyph would waste its height; glyphs of one size share shelves.
        const bool fits = shelf.height >= height && shelf.height <= height + height / 4 + 2 && shelf.x + width <= _size;
        if (fits && (best == nullptr || shelf.height < best->height)) {
            best = &shelf;
        }
    }
    if (best == nullptr) {
        if (_nextShelfY + height > _size) {
            _overflowed = true;
            return false;
        }
        _shelves.push_back({_nextShelfY, height, 0});
        _nextShelfY += height;
        best = &_shelves.back();
    }
    x = best->x;
    y = best->y;
    best->x += width;
    // An empty range starts at this block, not at row 0: from [0, 0), a block at y = 40 that is 14
    // high gives [40, 54), and one at y = 0 then widens it to [0, 54).
    _changedFirst = _changedEnd > _changedFirst ? std::min(_changedFirst, y) : y;
    _changedEnd = std::max(_changedEnd, y + height);
    return true;
}

// Taking the rows resets the range, so the caller has to upload them: they are not reported again
// unless new glyphs land there.
bool GlyphAtlas::TakeChangedRows(int32_t& first, int32_t& end) {
    if (_changedEnd <= _changedFirst) {
        return false;
    }
    first = _changedFirst;
    end = _changedEnd;
    _changedFirst = 0;
    _changedEnd = 0;
    return true;
}

}  // namespace rw
