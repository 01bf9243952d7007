#include <gtest/gtest.h>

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
        EXPECT_EQ(atlas.pixels().size(), static_cast<size_t>(expected) * static_cast<size_t>(expected));
        EXPECT_GT(atlas.generation(), generation);
        // The whole grown texture goes up again, not only the rows written since.
        ASSERT_TRUE(atlas.TakeChangedRows(first, end));
        EXPECT_EQ(first, 0);
        EXPECT_EQ(end, expected);
    }
    // At its largest it only clears, as a full atlas always did.
    ASSERT_TRUE(Overflow(GlyphAtlas::LargestSize / 2));
    atlas.BeginFrame();
    EXPECT_EQ(atlas.size(), GlyphAtlas::LargestSize);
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
