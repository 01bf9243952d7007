/*
 * Lays out short rich texts in a fake font whose measures are round numbers, then compares the
 * resulting lines and glyph quads with positions worked out by hand. Most tests go through one
 * helper that parses the markup, fills in the settings and runs the layout, after which they read
 * the lines and quads it left. Positions are in pixels from the lower-left corner of the box with
 * y pointing up, so later lines have smaller baselines. Two tests call the static helpers for
 * pixel sizes and UTF-8 directly and need no layout.
 */
#include <gtest/gtest.h>

#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "platform/render/TextLayout.h"
#include "platform/ui/RichText.h"
#include "tests/platform/math/MathPrinters.h"
#include "tests/platform/render/FakeGlyphs.h"
#include "tests/platform/ui/UiTestScene.h"

namespace rw {
namespace {

using Alignment = Label::Alignment;

// Text in the fake font at 20 pixels unless a case says otherwise: ascent 15, descent 5, lines 25 apart, every
// character 10 wide with ink from 1 to 9 and from 5 below the baseline to 15 above it.
class TextLayoutTest : public ::testing::Test {
protected:
    // The box is given in pixels while `baseSize` is in canvas units, which `pixelsPerUnit` turns
    // into pixels. A `wrapWidth` of 0 means that only newlines break a line.
    void Lay(const std::string& richText, Alignment alignment, Vector2 box, float wrapWidth = 0.0f,
             float baseSize = 20.0f, float pixelsPerUnit = 1.0f) {
        TextStyle base;
        base.fontSize = baseSize;
        TextLayout::Settings settings;
        settings.box = box;
        settings.alignment = alignment;
        settings.pixelsPerUnit = pixelsPerUnit;
        settings.wrapWidth = wrapWidth;
        layout.Layout(RichText::Parse(richText, base), settings, glyphs);
    }
    std::vector<float> LineWidths() const {
        std::vector<float> widths;
        for (const TextLayout::Line& line : layout.lines()) {
            widths.push_back(line.width);
        }
        return widths;
    }

    test::FakeGlyphs glyphs;
    // Shared by every Lay of a test: a later call replaces the lines and quads of the one before,
    // so check them before laying out again.
    TextLayout layout;
};

TEST(TextLayoutPixelSizeTest, FontSizesBecomeWholePixelSizesWithinLimits) {
    struct Case {
        float fontSize;
        float pixelsPerUnit;
        int32_t pixels;
    };
    // The product is rounded to the nearest whole number, with 10.5 going up to 11, and held
    // within 1 to 400. NaN and negative sizes end at 1, and a product too large for an int32_t
    // must still end at 400.
    const Case cases[] = {
        {36.0f, 1.0f, 36},
        {36.0f, 0.5f, 18},
        {10.4f, 1.0f, 10},
        {10.5f, 1.0f, 11},
        {0.2f, 1.0f, 1},
        {-5.0f, 1.0f, 1},
        {std::numeric_limits<float>::quiet_NaN(), 1.0f, 1},
        {1000.0f, 1.0f, 400},
        {36.0f, 1e9f, 400},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TextLayout::PixelSize(c.fontSize, c.pixelsPerUnit), c.pixels)
            << c.fontSize << " x " << c.pixelsPerUnit;
    }
}

TEST(TextLayoutUtf8Test, CharactersAreReadAsUtf8AndMalformedBytesAsReplacements) {
    struct Case {
        const char* what;
        std::string text;
        std::u32string characters;
    };
    // A malformed sequence gives one replacement for the bytes it used up, and the character that
    // cut it short is still read: C3 followed by A gives U+FFFD and then A. Those literals are
    // split in two because A would otherwise be taken as a further digit of the hex escape.
    const Case cases[] = {
        {"ascii", "Go", U"Go"},
        {"two bytes", "\xC3\xA9", U"\u00E9"},
        {"three bytes", "\xE2\x82\xAC", U"\u20AC"},
        {"four bytes", "\xF0\x9F\x98\x80", U"\U0001F600"},
        {"a stray continuation byte",
         "\x80"
         "A",
         U"\uFFFDA"},
        {"not a lead byte", "\xFF", U"\uFFFD"},
        {"cut short at the end", "\xE2\x82", U"\uFFFD"},
        {"cut short by the next character",
         "\xC3"
         "A",
         U"\uFFFDA"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::u32string read;
        // The loop has no step of its own: NextCharacter moves `at` past what it read, and must do
        // so for malformed bytes as well or the loop would not end.
        for (size_t at = 0; at < c.text.size();) {
            read += TextLayout::NextCharacter(c.text, at);
        }
        EXPECT_EQ(read, c.characters);
    }
}

struct AlignmentCase {
    const char* what;
    Alignment alignment;
    float left;
    float baseline;
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter, so it has to stay
// in the namespace of its type.
void PrintTo(const AlignmentCase& c, std::ostream* out) {
    *out << c.what;
}

// WithParamInterface rather than TestWithParam, since the fixture already derives from Test and a
// second Test base would be ambiguous.
class TextLayoutAlignmentTest : public TextLayoutTest, public ::testing::WithParamInterface<AlignmentCase> {};

// "AB" is 20 wide and 25 high in a box of 101 x 51: odd sizes, so centring lands on a half pixel and must round.
TEST_P(TextLayoutAlignmentTest, ALineSitsOnWholePixelsWhereItsAlignmentPutsIt) {
    const AlignmentCase& c = GetParam();
    Lay("AB", c.alignment, Vector2(101, 51));
    ASSERT_EQ(layout.lines().size(), 1u);
    const TextLayout::Line& line = layout.lines()[0];
    EXPECT_EQ(line.width, 20.0f);
    EXPECT_EQ(line.height, 25.0f);
    EXPECT_EQ(line.left, c.left);
    EXPECT_EQ(line.baseline, c.baseline);
    ASSERT_EQ(layout.quads().size(), 2u);
    // The ink starts 1 to the right of the pen and reaches from 5 below the baseline to 15 above
    // it, hence 8 x 20.
    EXPECT_EQ(layout.quads()[0].rect, UiRect(c.left + 1, c.baseline - 5, 8, 20));
    EXPECT_EQ(layout.quads()[1].rect, UiRect(c.left + 11, c.baseline - 5, 8, 20));
    // The fake font puts the character code and the pixel size into uvMin, which tells the tests
    // which glyph was asked for.
    EXPECT_EQ(layout.quads()[1].uvMin, Vector2('B', 20));
}

// Across, 101 - 20 leaves 81, and half of that, 40.5, rounds to 41. Upward, the baseline lies 15
// below the top of the line: 51 - 15 = 36 at the top, 13 + 25 - 15 = 23 in the middle and 25 - 15
// = 10 at the bottom.
const AlignmentCase AlignmentCases[] = {
    {"TopLeft", Alignment::TopLeft, 0, 36},          {"Top", Alignment::Top, 41, 36},
    {"TopRight", Alignment::TopRight, 81, 36},       {"Left", Alignment::Left, 0, 23},
    {"Center", Alignment::Center, 41, 23},           {"Right", Alignment::Right, 81, 23},
    {"BottomLeft", Alignment::BottomLeft, 0, 10},    {"Bottom", Alignment::Bottom, 41, 10},
    {"BottomRight", Alignment::BottomRight, 81, 10},
};

INSTANTIATE_TEST_SUITE_P(Alignments, TextLayoutAlignmentTest, ::testing::ValuesIn(AlignmentCases),
                         test::CaseName<AlignmentCase>);

TEST_F(TextLayoutTest, EachLineIsAlignedOnItsOwnAndTheBlockAsAWhole) {
    // 50 high in a box 60 high: the block starts 5 below the top.
    Lay("AB\r\nCDE", Alignment::Right, Vector2(100, 60));
    // The carriage return and the newline together make a single break.
    ASSERT_EQ(layout.lines().size(), 2u);
    EXPECT_EQ(LineWidths(), (std::vector<float>{20, 30}));
    EXPECT_EQ(layout.lines()[0].left, 80.0f);
    EXPECT_EQ(layout.lines()[1].left, 70.0f);
    // The block's top is at 55, so the baselines are 55 - 15 = 40 and, one line lower, 15.
    EXPECT_EQ(layout.lines()[0].baseline, 40.0f);
    EXPECT_EQ(layout.lines()[1].baseline, 15.0f);
    ASSERT_EQ(layout.quads().size(), 5u) << "no quad for the line break";
    EXPECT_EQ(layout.quads()[2].rect, UiRect(71, 10, 8, 20));
}

TEST_F(TextLayoutTest, AnEmptyLineKeepsTheHeightOfTheFontItWasStartedIn) {
    Lay("<size=40>A\n</size>\nB", Alignment::TopLeft, Vector2(100, 200));
    ASSERT_EQ(layout.lines().size(), 3u);
    EXPECT_EQ(layout.lines()[0].height, 50.0f);
    // The first newline is still inside the size tag, so the empty line it starts is 50 high; the
    // second one comes after the tag and starts a line of 25.
    EXPECT_EQ(layout.lines()[1].height, 50.0f);
    EXPECT_EQ(layout.lines()[1].width, 0.0f);
    EXPECT_EQ(layout.lines()[2].height, 25.0f);
    EXPECT_EQ(layout.lines()[2].baseline, 200.0f - 100.0f - 15.0f);
}

// A base size of 10 canvas units at 2 pixels a unit: the fake font at 20 pixels, and at 40 inside the size tag.
TEST_F(TextLayoutTest, RunsOfDifferentSizesShareTheBaselineOfTheTallest) {
    Lay("A<size=200%>B</size>C", Alignment::TopLeft, Vector2(200, 100), 0.0f, 10.0f, 2.0f);
    ASSERT_EQ(layout.lines().size(), 1u);
    EXPECT_EQ(layout.lines()[0].height, 50.0f);
    // The ascent at 40 pixels is 30, so the shared baseline is 100 - 30 = 70. The small glyphs
    // reach 5 below it, to 65, and the large one 10, to 60.
    EXPECT_EQ(layout.lines()[0].baseline, 70.0f);
    EXPECT_EQ(layout.lines()[0].width, 40.0f);
    ASSERT_EQ(layout.quads().size(), 3u);
    EXPECT_EQ(layout.quads()[0].rect, UiRect(1, 65, 8, 20));
    EXPECT_EQ(layout.quads()[1].rect, UiRect(11, 60, 18, 40));
    EXPECT_EQ(layout.quads()[1].uvMin, Vector2('B', 40));
    EXPECT_EQ(layout.quads()[2].rect, UiRect(31, 65, 8, 20));
}

TEST_F(TextLayoutTest, EachRunIsDrawnInItsOwnFaceAndColour) {
    Lay("<b>A</b><i>B</i><color=#FF0000>C</color>", Alignment::TopLeft, Vector2(100, 100));
    ASSERT_EQ(layout.quads().size(), 3u);
    // The fake font adds 1000 to the pixel size for bold and 2000 for italic.
    EXPECT_EQ(layout.quads()[0].uvMin, Vector2('A', 1020));
    EXPECT_EQ(layout.quads()[1].uvMin, Vector2('B', 2020));
    // After the wider bold A.
    EXPECT_EQ(layout.quads()[1].rect.x, 13.0f);
    EXPECT_EQ(layout.quads()[0].color, Color::White());
    EXPECT_EQ(layout.quads()[2].color, Color::Red());
}

TEST_F(TextLayoutTest, KerningAppliesBetweenCharactersOfOneFace) {
    Lay("AVA", Alignment::TopLeft, Vector2(100, 100));
    ASSERT_EQ(layout.quads().size(), 3u);
    // Without kerning V's ink would start at 11; the pair AV pulls it 3 to the left. The pair VA
    // has no kerning, so the last A follows 10 after V, and the width is 30 - 3 = 27.
    EXPECT_EQ(layout.quads()[1].rect.x, 8.0f);
    EXPECT_EQ(layout.quads()[2].rect.x, 18.0f);
    EXPECT_EQ(layout.lines()[0].width, 27.0f);

    Lay("A<b>V</b>", Alignment::TopLeft, Vector2(100, 100));
    ASSERT_EQ(layout.quads().size(), 2u);
    // The same pair split between the regular and the bold face is not kerned.
    EXPECT_EQ(layout.quads()[1].rect.x, 11.0f);
}

struct WrapCase {
    const char* what;
    const char* text;
    float wrapWidth;
    // One width for each line expected, without the spaces at a wrapped or final line's end.
    std::vector<float> widths;
};

void PrintTo(const WrapCase& c, std::ostream* out) {
    *out << '"' << c.text << "\" in " << c.wrapWidth;
}

class TextLayoutWrapTest : public TextLayoutTest, public ::testing::WithParamInterface<WrapCase> {};

// Characters are 10 apart with ink to 9, so a wrap width of 45 holds four and a half of them.
TEST_P(TextLayoutWrapTest, ALineTooLongBreaksAtItsLastSpace) {
    const WrapCase& c = GetParam();
    Lay(c.text, Alignment::TopLeft, Vector2(200, 200), c.wrapWidth);
    EXPECT_EQ(LineWidths(), c.widths);
    // Every word starts its line at the left edge, and the lines stack 25 apart.
    for (size_t l = 0; l < layout.lines().size(); ++l) {
        EXPECT_EQ(layout.lines()[l].baseline, 200.0f - 15.0f - 25.0f * static_cast<float>(l)) << "line " << l;
    }
}

// In "A B CD" the C would end at 50, past 45, so the line breaks at the space before it, leaving
// 30 and 20. A word with no space before it on its line stays whole and overflows, as the 70 does.
// A newline also forgets the spaces before it, so CDEFG is not broken at the space in "A B".
const WrapCase WrapCases[] = {
    {"words", "AB CD EF", 45, {20, 20, 20}},
    {"at the last space", "A B CD", 45, {30, 20}},
    {"a word longer than the width", "ABCDEFG", 45, {70}},
    {"a long word after a short one", "AB CDEFG", 45, {20, 50}},
    {"spaces never break", "ABCD    ", 45, {40}},
    {"no wrap width", "AB CD EF", 0, {80}},
    {"newlines still break", "A\nB CD EF", 45, {10, 40, 20}},
    {"a space before a newline is no place to break", "A B\nCDEFG", 45, {30, 50}},
};

INSTANTIATE_TEST_SUITE_P(Cases, TextLayoutWrapTest, ::testing::ValuesIn(WrapCases), test::CaseName<WrapCase>);

TEST_F(TextLayoutTest, AWrappedWordMovesToTheStartOfTheNextLine) {
    Lay("AB CD", Alignment::TopRight, Vector2(100, 100), 45);
    ASSERT_EQ(layout.lines().size(), 2u);
    // The space left at the end of the first line does not push it off the right edge.
    EXPECT_EQ(layout.lines()[0].left, 80.0f);
    // The space has no quad, so the third and fourth belong to C and D. Their line's baseline is
    // 100 - 15 - 25 = 60, which puts the ink's lower edge at 55.
    ASSERT_EQ(layout.quads().size(), 4u);
    EXPECT_EQ(layout.quads()[2].rect, UiRect(81, 55, 8, 20));
    EXPECT_EQ(layout.quads()[3].rect, UiRect(91, 55, 8, 20));
}

TEST_F(TextLayoutTest, LayingOutAgainForgetsTheTextBefore) {
    Lay("ABC\nDEF", Alignment::Center, Vector2(100, 100));
    Lay("G", Alignment::Center, Vector2(100, 100));
    EXPECT_EQ(layout.lines().size(), 1u);
    ASSERT_EQ(layout.quads().size(), 1u);
    EXPECT_EQ(layout.quads()[0].uvMin, Vector2('G', 20));

    // An empty text has no lines at all, unlike an empty line between two newlines, which counts
    // as one.
    Lay("", Alignment::Center, Vector2(100, 100));
    EXPECT_TRUE(layout.lines().empty());
    EXPECT_TRUE(layout.quads().empty());
}

}  // namespace
}  // namespace rw
