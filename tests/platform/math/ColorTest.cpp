/*
 * Checks the conversion between colours and hex text, and the arithmetic on colours. Parsing takes
 * a hash and six or eight hex digits and gives an empty optional for malformed text; writing gives
 * eight upper-case digits. Channels are floats with 1 as full strength, so a byte is divided by
 * 255 on the way in, and a channel is clamped and rounded on the way out.
 */
#include "platform/math/Color.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "tests/platform/math/MathPrinters.h"

namespace rw {
namespace {

class ColorTest : public ::testing::Test {};

TEST_F(ColorTest, FromHexParsesBothLengthsInEitherCase) {
    struct Case {
        const char* text;
        Color expected;
    };
    // Six digits leave alpha at 1. With eight the last pair is alpha, so 80 gives 128 / 255.
    const Case cases[] = {
        {"#FF0000", Color::Red()},
        {"#ffffff", Color::White()},
        {"#000000FF", Color::Black()},
        {"#00000000", Color::Clear()},
        {"#00Ff0080", {0, 1, 0, 128 / 255.0f}},
        {"#123456", {0x12 / 255.0f, 0x34 / 255.0f, 0x56 / 255.0f, 1}},
        {"#A0b1C2d3", {0xA0 / 255.0f, 0xB1 / 255.0f, 0xC2 / 255.0f, 0xD3 / 255.0f}},
    };
    for (const Case& c : cases) {
        const std::optional<Color> parsed = Color::FromHex(c.text);
        // ASSERT rather than EXPECT, because the next line dereferences the optional.
        ASSERT_TRUE(parsed.has_value()) << c.text;
        EXPECT_TRUE(Color::Approximately(*parsed, c.expected, 1e-6f))
            << c.text << " gave " << ::testing::PrintToString(*parsed);
    }
}

TEST_F(ColorTest, FromHexRejectsMalformedText) {
    // Besides wrong lengths, the table holds text that a lenient number parser would take, such as
    // a sign, a 0x prefix or a space. The last entry has a two-byte letter that brings it to the
    // valid length of seven.
    const char* const cases[] = {
        "",         "#",          "FF0000",    "FF0000FF",      "#FF00",   "#FFF",    "#FF00000",
        "#FF0000F", "#FF0000FF0", "#GG0000",   "#FF00zz",       "#ff00gg", "0FF0000", "xFF0000FF",
        " #FF0000", "#FF0000 ",   "#FF 000",   "#+F0000",       "#-10000", "#0x1234", "#0XFFFFFF",
        "##FF0000", "red",        "#FF0000\n", "#1234\xC3\xA9",
    };
    for (const char* text : cases) {
        EXPECT_FALSE(Color::FromHex(text).has_value()) << '"' << text << '"';
    }
    // The explicit length of 7 keeps the zero byte inside the view. The literal is split because
    // in one piece the zeros would be read as part of the octal escape.
    EXPECT_FALSE(Color::FromHex(std::string_view("#FF\0"
                                                 "000",
                                                 7))
                     .has_value());
}

TEST_F(ColorTest, ToHexClampsRoundsAndRoundTrips) {
    struct Case {
        Color color;
        const char* expected;
    };
    // 0.5 * 255 = 127.5 rounds to 128, written 80; 0.25 gives 63.75 and so 40. 2 and -1 are
    // clamped to FF and 00, and not-a-number becomes 00.
    const Case cases[] = {
        {Color::Red(), "#FF0000FF"},
        {Color::Clear(), "#00000000"},
        {{0.5f, 0.25f, 1.0f / 255.0f, 0.999f}, "#804001FF"},
        {{2.0f, -1.0f, 0.0f, 1.5f}, "#FF0000FF"},
        {{std::numeric_limits<float>::quiet_NaN(), 1, 1, 1}, "#00FFFFFF"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.color.ToHex(), c.expected);
    }
    // These are in the form ToHex writes, so they must come back unchanged.
    for (const char* text : {"#12345678", "#FEDCBA98", "#00FF7F01"}) {
        EXPECT_EQ(Color::FromHex(text)->ToHex(), text);
    }
}

TEST_F(ColorTest, LerpClampsAndArithmeticIsPerChannel) {
    const Color from{0, 0.5f, 1, 0};
    const Color to{1, 0.5f, 0, 1};
    EXPECT_TRUE(Color::Approximately(Color::Lerp(from, to, 0.25f), {0.25f, 0.5f, 0.75f, 0.25f}));
    // Lerp limits the factor to 0 to 1, so 4 and -4 land exactly on the ends. LerpUnclamped runs
    // on: a factor of 2 takes blue to 1 - 2 = -1.
    EXPECT_EQ(Color::Lerp(from, to, 4), to);
    EXPECT_EQ(Color::Lerp(from, to, -4), from);
    EXPECT_TRUE(Color::Approximately(Color::LerpUnclamped(from, to, 2), {2, 0.5f, -1, 2}));
    EXPECT_EQ(Color(0.5f, 1, 0.25f, 1) * Color(0.5f, 0.5f, 1, 0.5f), Color(0.25f, 0.5f, 0.25f, 0.5f));
    EXPECT_EQ(Color::White().WithAlpha(0.5f), Color(1, 1, 1, 0.5f));
    EXPECT_EQ(Color(), Color::Clear());
}

}  // namespace
}  // namespace rw
