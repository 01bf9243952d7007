#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

#include "platform/render/GlyphAtlas.h"

namespace rw {
namespace {

// A small atlas and the game's own UI font at a size whose capitals fill it quickly.
class GlyphAtlasTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        const std::optional<FontFinder::Fonts> fonts = FontFinder::Find(error);
        ASSERT_TRUE(fonts) << error;
        ASSERT_TRUE(atlas.Open(*fonts, error)) << error;
    }

    // Asks for glyphs until one does not fit; false when all of them did.
    bool Overflow(int32_t pixelSize) {
        FontFace& face = atlas.Face(false, false, pixelSize);
        for (char32_t c = U'A'; c <= U'Z'; ++c) {
            if (!face.GetGlyph(c).HasInk()) {
                return true;
            }
        }
        return false;
    }

    GlyphAtlas atlas{128};
};

TEST_F(GlyphAtlasTest, AFullAtlasDoublesUpToItsLargestSizeAndStartsAfresh) {
    int32_t first = 0;
    int32_t end = 0;
    atlas.TakeChangedRows(first, end);
    int32_t expected = 128;
    while (expected < GlyphAtlas::LargestSize) {
        SCOPED_TRACE(expected);
        ASSERT_TRUE(Overflow(expected / 2));
        const uint64_t generation = atlas.generation();
        atlas.BeginFrame();
        expected *= 2;
        EXPECT_EQ(atlas.size(), expected);
        EXPECT_GT(atlas.generation(), generation);
        // The grown texture is filled as glyphs come back, from the top, only as far down as they reach.
        EXPECT_FALSE(atlas.TakeChangedRows(first, end));
        const Glyph& glyph = atlas.Face(false, false, 12).GetGlyph(U'W');
        ASSERT_TRUE(glyph.HasInk());
        ASSERT_TRUE(atlas.TakeChangedRows(first, end));
        EXPECT_EQ(first, 0);
        EXPECT_GE(end, glyph.height);
        EXPECT_LT(end, expected / 4);
    }
    // At its largest it only clears, as a full atlas always did, and no ink is left behind.
    ASSERT_TRUE(Overflow(GlyphAtlas::LargestSize / 2));
    atlas.BeginFrame();
    EXPECT_EQ(atlas.size(), GlyphAtlas::LargestSize);
    const size_t bytes = static_cast<size_t>(GlyphAtlas::LargestSize) * GlyphAtlas::LargestSize;
    EXPECT_TRUE(std::all_of(atlas.pixels(), atlas.pixels() + bytes, [](uint8_t coverage) { return coverage == 0; }));
}

TEST_F(GlyphAtlasTest, AnAtlasWithRoomKeepsItsSize) {
    EXPECT_FALSE(Overflow(12));
    const uint64_t generation = atlas.generation();
    atlas.BeginFrame();
    EXPECT_EQ(atlas.size(), 128);
    EXPECT_EQ(atlas.generation(), generation);
}

}  // namespace
}  // namespace rw
