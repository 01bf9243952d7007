/*
 * Checks how NineSlice::Build cuts a rectangle and its texture region into a grid of up to nine
 * quads. One test compares screen rectangles and texture coordinates for a panel with room for all
 * nine; the table of cases then covers insets that are zero, fill the rectangle or exceed it. Both
 * go through the local Build helper, which turns the fixed output array and its count into a
 * vector. Comparisons are by position, so the order of the quads, bottom row first and left to
 * right, is part of what is tested.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "platform/render/NineSlice.h"
#include "tests/platform/math/MathPrinters.h"
#include "tests/platform/ui/UiTestScene.h"

namespace rw {

// Internal to this file: the UI tests print rectangles their own way.
static void PrintTo(const UiRect& rect, std::ostream* out) {
    *out << "(" << rect.x << ", " << rect.y << ", " << rect.width << " x " << rect.height << ")";
}

namespace {

// Nine quads are the most a grid of three by three can give, so the array is large enough; only
// the first `count` entries were filled in and are copied out.
std::vector<NineSlice::Quad> Build(const UiRect& rect, NineSlice::Insets insets, Vector2 uvMin, Vector2 uvMax,
                                   NineSlice::Insets uvInsets) {
    NineSlice::Quad out[9];
    const int32_t count = NineSlice::Build(rect, insets, uvMin, uvMax, uvInsets, out);
    return {out, out + count};
}

// A 100 x 50 panel from a region of an atlas, its edges of different widths so a swapped pair shows.
TEST(NineSliceTest, CornersKeepTheirSizeAndTheirPartOfTheRegion) {
    // Insets run left, bottom, right, top. The middle column is 100 - 4 - 8 = 88 wide and the
    // middle row 50 - 6 - 10 = 34 high; in the texture the same cuts fall at 0.5 + 0.125 = 0.625
    // and 1 - 0.25 = 0.75 across. The texture values are all sums of powers of two, so floats hold
    // them exactly.
    const std::vector<NineSlice::Quad> quads = Build(UiRect(10, 20, 100, 50), {4, 6, 8, 10}, Vector2(0.5f, 0.25f),
                                                     Vector2(1.0f, 0.75f), {0.125f, 0.0625f, 0.25f, 0.125f});
    struct Expected {
        UiRect rect;
        Vector2 uvMin;
        Vector2 uvMax;
    };
    // Bottom row first, left to right.
    const Expected expected[] = {
        {UiRect(10, 20, 4, 6), {0.5f, 0.25f}, {0.625f, 0.3125f}},
        {UiRect(14, 20, 88, 6), {0.625f, 0.25f}, {0.75f, 0.3125f}},
        {UiRect(102, 20, 8, 6), {0.75f, 0.25f}, {1.0f, 0.3125f}},
        {UiRect(10, 26, 4, 34), {0.5f, 0.3125f}, {0.625f, 0.625f}},
        {UiRect(14, 26, 88, 34), {0.625f, 0.3125f}, {0.75f, 0.625f}},
        {UiRect(102, 26, 8, 34), {0.75f, 0.3125f}, {1.0f, 0.625f}},
        {UiRect(10, 60, 4, 10), {0.5f, 0.625f}, {0.625f, 0.75f}},
        {UiRect(14, 60, 88, 10), {0.625f, 0.625f}, {0.75f, 0.75f}},
        {UiRect(102, 60, 8, 10), {0.75f, 0.625f}, {1.0f, 0.75f}},
    };
    // This must be fatal: the loop indexes `expected` by the number of quads returned and would
    // run past its end if there were more.
    ASSERT_EQ(quads.size(), 9u);
    for (size_t i = 0; i < quads.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(quads[i].rect, expected[i].rect);
        EXPECT_EQ(quads[i].uvMin, expected[i].uvMin);
        EXPECT_EQ(quads[i].uvMax, expected[i].uvMax);
    }
}

struct SliceCase {
    const char* what;
    UiRect rect;
    NineSlice::Insets insets;
    std::vector<UiRect> rects;
};

// GoogleTest finds this by argument lookup and prints a failing case by its description.
void PrintTo(const SliceCase& c, std::ostream* out) {
    *out << c.what;
}

class NineSliceCaseTest : public ::testing::TestWithParam<SliceCase> {};

// Texture insets of a quarter on every side in each case; only the screen rectangles are compared.
TEST_P(NineSliceCaseTest, ShrinksInsetsThatDoNotFitAndLeavesOutQuadsWithoutArea) {
    const SliceCase& c = GetParam();
    const std::vector<NineSlice::Quad> quads =
        Build(c.rect, c.insets, Vector2::Zero(), Vector2::One(), {0.25f, 0.25f, 0.25f, 0.25f});
    std::vector<UiRect> rects;
    for (const NineSlice::Quad& quad : quads) {
        rects.push_back(quad.rect);
    }
    EXPECT_EQ(rects, c.rects);
}

// Insets that exceed a side shrink in proportion, each axis for itself. At 6 wide, 4 and 8 are
// scaled by 6 / 12 to 2 and 4, while the 8 and 8 along the height of 40 stay and leave 24 between
// them. A middle that comes to zero drops its quads, so four or six remain instead of nine.
const SliceCase SliceCases[] = {
    {"no insets", UiRect(5, 5, 10, 10), {}, {UiRect(5, 5, 10, 10)}},
    {"sides only", UiRect(0, 0, 10, 4), {3, 0, 3, 0}, {UiRect(0, 0, 3, 4), UiRect(3, 0, 4, 4), UiRect(7, 0, 3, 4)}},
    {"insets filling the width",
     UiRect(0, 0, 8, 8),
     {4, 2, 4, 2},
     {UiRect(0, 0, 4, 2), UiRect(4, 0, 4, 2), UiRect(0, 2, 4, 4), UiRect(4, 2, 4, 4), UiRect(0, 6, 4, 2),
      UiRect(4, 6, 4, 2)}},
    {"narrower than its insets",
     UiRect(0, 0, 6, 40),
     {4, 8, 8, 8},
     {UiRect(0, 0, 2, 8), UiRect(2, 0, 4, 8), UiRect(0, 8, 2, 24), UiRect(2, 8, 4, 24), UiRect(0, 32, 2, 8),
      UiRect(2, 32, 4, 8)}},
    {"smaller than its insets both ways",
     UiRect(0, 0, 3, 6),
     {4, 8, 2, 4},
     {UiRect(0, 0, 2, 4), UiRect(2, 0, 1, 4), UiRect(0, 4, 2, 2), UiRect(2, 4, 1, 2)}},
    {"no width", UiRect(0, 0, 0, 10), {2, 2, 2, 2}, {}},
};

INSTANTIATE_TEST_SUITE_P(Cases, NineSliceCaseTest, ::testing::ValuesIn(SliceCases), test::CaseName<SliceCase>);

}  // namespace
}  // namespace rw
