#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "platform/core/FloatText.h"

namespace rw::test {
namespace {

// The browser build writes and reads numbers (traces, prefab and scene values, the command line) through the
// portable way; it must give the standard library's text, character for character, and read what it reads.
template <class Number>
std::string Standard(Number value) {
    char text[64];
    const auto [end, error] = std::to_chars(text, text + sizeof text, value);
    return error == std::errc() ? std::string(text, end) : "error";
}

template <class Number>
std::string Portable(Number value) {
    char text[64];
    const auto [end, error] = FloatText::PortableToChars(text, text + sizeof text, value);
    return error == std::errc() ? std::string(text, end) : "error";
}

template <class Number>
std::vector<Number> Cases() {
    using Limits = std::numeric_limits<Number>;
    const std::vector<double> chosen{0,    -0.0, 1,    -1,   0.1,  0.5, 2.5,     100000, 123456789,
                                     1e15, 1e16, 1e-5, 1e-7, 0.42, 8.0, 1.0 / 3, 1e20,   1e21};
    std::vector<Number> cases(chosen.begin(), chosen.end());
    for (const Number limit : {Limits::max(), Limits::lowest(), Limits::min(), Limits::denorm_min(), Limits::infinity(),
                               -Limits::infinity()}) {
        cases.push_back(limit);
    }
    // And many a number drawn at random over the whole range, seeded so a failure repeats.
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> mantissa(1.0, 10.0);
    std::uniform_int_distribution<int> exponent(Limits::min_exponent10, Limits::max_exponent10 - 1);
    for (int i = 0; i < 4000; ++i) {
        const double drawn = mantissa(random) * std::pow(10.0, exponent(random));
        cases.push_back(static_cast<Number>(i % 2 == 0 ? drawn : -drawn));
    }
    return cases;
}

template <class Number>
void ExpectSameAsStandard() {
    for (const Number value : Cases<Number>()) {
        ASSERT_EQ(Portable(value), Standard(value)) << "for " << Standard(value);
    }
}

TEST(FloatTextTest, WritesFloatsAsTheStandardLibraryDoes) {
    ExpectSameAsStandard<float>();
}

TEST(FloatTextTest, WritesDoublesAsTheStandardLibraryDoes) {
    ExpectSameAsStandard<double>();
}

TEST(FloatTextTest, ReadsBackWhatItWrites) {
    for (const double value : Cases<double>()) {
        const std::string text = Portable(value);
        double read = 0;
        const auto [end, error] = FloatText::PortableFromChars(text.data(), text.data() + text.size(), read);
        ASSERT_EQ(error, std::errc()) << text;
        EXPECT_EQ(end, text.data() + text.size()) << text;
        EXPECT_EQ(read, value) << text;
    }
}

struct ReadCase {
    const char* text;
    bool read;
    // Characters the read takes, when it reads.
    size_t taken;
};

class FloatTextReadTest : public ::testing::TestWithParam<ReadCase> {};

// What from_chars refuses (a sign of plus, blanks, hexadecimal without the flag, nothing) the portable read
// refuses too; a number followed by more stops where the number ends.
TEST_P(FloatTextReadTest, AcceptsAndRefusesAsFromChars) {
    const std::string text = GetParam().text;
    float portable = -7.0f;
    const auto [portableEnd, portableError] =
        FloatText::PortableFromChars(text.data(), text.data() + text.size(), portable);
    float standard = -7.0f;
    const auto [standardEnd, standardError] = std::from_chars(text.data(), text.data() + text.size(), standard);
    EXPECT_EQ(portableError == std::errc(), GetParam().read);
    EXPECT_EQ(portableError == std::errc(), standardError == std::errc());
    if (GetParam().read) {
        EXPECT_EQ(static_cast<size_t>(portableEnd - text.data()), GetParam().taken);
        EXPECT_EQ(portableEnd, standardEnd);
        EXPECT_EQ(portable, standard);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, FloatTextReadTest,
                         ::testing::Values(ReadCase{"2.5", true, 3}, ReadCase{"-0.25", true, 5},
                                           ReadCase{"1e-3x", true, 4}, ReadCase{"+1", false, 0},
                                           ReadCase{" 1", false, 0}, ReadCase{"0x10", true, 1}, ReadCase{"", false, 0},
                                           ReadCase{"-", false, 0}, ReadCase{"--1", false, 0},
                                           ReadCase{"abc", false, 0}));

}  // namespace
}  // namespace rw::test
