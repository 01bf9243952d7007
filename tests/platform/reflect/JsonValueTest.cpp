/*
 * Checks how numbers cross between C++ values and JSON text. Floats go through FromFloat and
 * ToCompactText, then back through ParseJson and ToFloat, and must return equal; whole numbers
 * must convert only when the target type holds them exactly, with std::nullopt for the rest.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "platform/reflect/JsonValue.h"

namespace rw {
namespace {

TEST(JsonValueTest, FloatsAreWrittenWithTheFewestDigitsThatReadBack) {
    const std::vector<std::pair<float, std::string>> cases = {
        {0.1f, "0.1"},
        {1.0f, "1.0"},
        {-2.5f, "-2.5"},
        {1e-7f, "1e-07"},
        {123456.79f, "123456.79"},
        {16777216.0f, "16777216.0"},
        {std::numeric_limits<float>::max(), "3.4028235e+38"},
        // JSON has no infinities or NaN: the far end of the range, and zero.
        {-std::numeric_limits<float>::infinity(), "-3.4028235e+38"},
        {std::nanf(""), "0.0"},
    };
    for (const auto& [value, text] : cases) {
        EXPECT_EQ(ToCompactText(JsonValue::FromFloat(value)), text) << value;
    }
}

// Whatever float a designer's value becomes, writing it and reading it back must give the same float, or files
// would drift a little on every save.
TEST(JsonValueTest, EveryFloatSurvivesTextAndBack) {
    // The fixed seed makes each run test the same values; unsigned overflow wraps, which keeps the
    // sequence going.
    uint32_t state = 12345;
    for (int i = 0; i < 20000; ++i) {
        state = state * 1664525u + 1013904223u;
        float value = 0.0f;
        // Taking the raw bits as a float reaches tiny, huge and negative values alike.
        std::memcpy(&value, &state, sizeof(value));
        // Infinities and NaN are written as other numbers, so they cannot come back equal.
        if (!std::isfinite(value)) {
            continue;
        }
        const std::string text = ToCompactText(JsonValue::FromFloat(value));
        const std::optional<float> back = JsonValue::ToFloat(*ParseJson(text));
        ASSERT_TRUE(back.has_value());
        ASSERT_EQ(*back, value) << text;
    }
}

TEST(JsonValueTest, WholeNumbersMustFitTheirType) {
    struct Case {
        const char* text;
        std::optional<int32_t> as32;
        std::optional<int64_t> as64;
    };
    // The int literal 2147483648 would not fit, hence -2147483647 - 1 for the lowest int32_t. A
    // zero fraction still counts as whole: 3.0 gives 3, while 3.5 gives nothing.
    const std::vector<Case> cases = {
        {"7", 7, 7},
        {"-2147483648", -2147483647 - 1, -2147483648LL},
        {"2147483648", std::nullopt, 2147483648LL},
        {"3.0", 3, 3},
        {"3.5", std::nullopt, std::nullopt},
        {"18446744073709551615", std::nullopt, std::nullopt},
        {"9223372036854775807", std::nullopt, std::numeric_limits<int64_t>::max()},
        {"1e300", std::nullopt, std::nullopt},
        {"\"7\"", std::nullopt, std::nullopt},
        {"true", std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const Json json = *ParseJson(c.text);
        EXPECT_EQ(JsonValue::ToInt32(json), c.as32);
        EXPECT_EQ(JsonValue::ToInt64(json), c.as64);
    }
}

}  // namespace
}  // namespace rw
