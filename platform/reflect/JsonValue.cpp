#include "platform/reflect/JsonValue.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "platform/core/FloatText.h"

namespace rw {

Json JsonValue::FromFloat(float value) {
    if (!std::isfinite(value)) {
        // JSON has neither infinities nor NaN: the largest finite value keeps the sign and reads back as "very
        // far"; NaN becomes zero.
        const float farEnd = value < 0.0f ? std::numeric_limits<float>::lowest() : std::numeric_limits<float>::max();
        // Recurses once at most, since the replacement is finite.
        return FromFloat(std::isnan(value) ? 0.0f : farEnd);
    }
    char text[32];
    // Holds back one byte of the buffer for the terminator that strtod needs.
    const auto [end, error] = FloatText::ToChars(text, text + sizeof(text) - 1, value);
    if (error != std::errc()) {
        // The cast is exact, so the fallback still reads back as the same float, just with more
        // digits.
        return Json(static_cast<double>(value));
    }
    *end = '\0';
    // Parses the short text as a double: 0.1f becomes "0.1" and then the double nearest 0.1, which
    // prints short again.
    return Json(std::strtod(text, nullptr));
}

std::optional<double> JsonValue::ToDouble(const Json& value) {
    if (!value.is_number()) {
        return std::nullopt;
    }
    return value.get<double>();
}

std::optional<float> JsonValue::ToFloat(const Json& value) {
    std::optional<double> number = ToDouble(value);
    // Past the range a float holds the number would become infinite, and surface later as NaN far from its file.
    if (!number || !(std::fabs(*number) <= static_cast<double>(std::numeric_limits<float>::max()))) {
        // The test is a negated <=, so a NaN, which fails every comparison, ends here too.
        return std::nullopt;
    }
    return static_cast<float>(*number);
}

std::string JsonValue::ExpectedFloats(std::string_view what, const Json& got) {
    const auto tooLarge = [](const Json& value) { return value.is_number() && !ToFloat(value); };
    std::string message = Expected(what, got);
    if (tooLarge(got)) {
        return message + ", past the largest number a float holds (3.4e38)";
    }
    // Looks one level deep and names the first offender: for [1, 1e39] the message goes on with
    // "whose [1]".
    if (got.is_array()) {
        for (size_t i = 0; i < got.size(); ++i) {
            if (tooLarge(got[i])) {
                return message + " whose [" + std::to_string(i) + "] " + Describe(got[i]) +
                       " is past the largest number a float holds (3.4e38)";
            }
        }
    }
    return message;
}

std::optional<int64_t> JsonValue::ToInt64(const Json& value) {
    if (value.is_number_integer()) {
        // Unsigned numbers also count as integers here; without this check 9223372036854775808
        // would turn negative in the conversion below.
        if (value.is_number_unsigned() &&
            value.get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) {
            return std::nullopt;
        }
        return value.get<int64_t>();
    }
    if (value.is_number_float()) {
        // Accepts 3.0 and refuses 3.5. The lower bound is inclusive because -2^63 is itself an
        // int64; NaN and infinities fail these tests.
        const double number = value.get<double>();
        // 2^63 is exactly representable; anything at or past it does not fit.
        if (std::trunc(number) == number && number >= -9223372036854775808.0 && number < 9223372036854775808.0) {
            return static_cast<int64_t>(number);
        }
    }
    return std::nullopt;
}

std::optional<int32_t> JsonValue::ToInt32(const Json& value) {
    std::optional<int64_t> number = ToInt64(value);
    if (!number || *number < std::numeric_limits<int32_t>::min() || *number > std::numeric_limits<int32_t>::max()) {
        // 3000000000 passes ToInt64 but is refused here rather than cut to 32 bits.
        return std::nullopt;
    }
    return static_cast<int32_t>(*number);
}

std::string JsonValue::Describe(const Json& value) {
    if (value.is_object()) {
        return "an object";
    }
    if (value.is_array()) {
        return "a list of " + std::to_string(value.size());
    }
    std::string text = ToCompactText(value);
    constexpr size_t MaximumQuoted = 60;
    if (text.size() > MaximumQuoted) {
        text = text.substr(0, MaximumQuoted) + "...";
    }
    return text;
}

std::string JsonValue::Expected(std::string_view what, const Json& got) {
    std::string message = "expected ";
    message += what;
    message += ", got ";
    message += Describe(got);
    return message;
}

}  // namespace rw
