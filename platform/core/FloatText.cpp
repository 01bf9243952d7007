/*
 * Converts floats and doubles to and from text with the results of std::to_chars and
 * std::from_chars, using the C library where the build is for Emscripten. Writing finds the
 * shortest digits that read back, lays them out in fixed and scientific form and keeps the shorter
 * one. Reading copies the range, turns away what strtod would accept too freely, and maps the end
 * of the number back to the caller's buffer. The Portable functions are compiled on every
 * platform, while ToChars and FromChars choose between them and the standard library.
 */
#include "platform/core/FloatText.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <type_traits>

namespace rw {

namespace {

// The shortest decimal digits that read back as `value` (positive, finite), and the power of ten of the first.
template <class Number>
std::string ShortestDigits(Number value, int& exponent) {
    char text[64];
    // Tries one more digit each round until the text reads back as the same number. 1500 fails as
    // 2e+03 and passes as 1.5e+03, giving digits "15" and exponent 3. max_digits10 is enough for
    // any value of the type, so the last round needs no fallback.
    for (int precision = 1; precision <= std::numeric_limits<Number>::max_digits10; ++precision) {
        std::snprintf(text, sizeof text, "%.*e", precision - 1, static_cast<double>(value));
        if (static_cast<Number>(std::strtod(text, nullptr)) == value) {
            break;
        }
    }
    // text is d[.ddd]e[+-]xx
    const char* e = std::strchr(text, 'e');
    exponent = std::atoi(e + 1);
    std::string digits;
    for (const char* c = text; c != e; ++c) {
        if (*c != '.') {
            digits += *c;
        }
    }
    while (digits.size() > 1 && digits.back() == '0') {
        digits.pop_back();
    }
    return digits;
}

// As printf's %f at just enough decimals for the shortest digits: past them, a large number prints its exact
// integer value ("123456792", not "123456790"), as std::to_chars does.
template <class Number>
std::string Fixed(Number value, const std::string& digits, int exponent) {
    // "15" with exponent 3 gives 2 - 3 - 1 = -2, held at 0 decimals: "1500". "1" with exponent -1
    // gives 1 decimal: "0.1".
    const int decimals = std::max(0, static_cast<int>(digits.size()) - exponent - 1);
    // The first call only measures. The extra byte takes snprintf's terminator and is removed
    // afterwards.
    const int size = std::snprintf(nullptr, 0, "%.*f", decimals, static_cast<double>(value));
    std::string text(static_cast<size_t>(size) + 1, '\0');
    std::snprintf(text.data(), text.size(), "%.*f", decimals, static_cast<double>(value));
    text.pop_back();
    return text;
}

std::string Scientific(const std::string& digits, int exponent) {
    std::string text = digits.substr(0, 1);
    if (digits.size() > 1) {
        text += "." + digits.substr(1);
    }
    char power[16];
    // The exponent has at least two digits and grows when needed: 1e+05, 1e+100.
    std::snprintf(power, sizeof power, "e%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
    return text + power;
}

template <class Number>
std::to_chars_result Write(char* first, char* last, Number value) {
    std::string text;
    // NaN, infinity and zero have no digits to search for, so they are settled first. The sign of
    // zero comes from its sign bit, because -0 == 0 is true.
    if (std::isnan(value)) {
        text = std::signbit(value) ? "-nan" : "nan";
    } else if (std::isinf(value)) {
        text = value < 0 ? "-inf" : "inf";
    } else if (value == 0) {
        text = std::signbit(value) ? "-0" : "0";
    } else {
        int exponent = 0;
        const std::string digits = ShortestDigits(std::fabs(value), exponent);
        const std::string fixed = Fixed(std::fabs(value), digits, exponent);
        // 10000 ties with 1e+04 at five characters and stays fixed; 100000 is longer than 1e+05
        // and turns scientific.
        const std::string scientific = Scientific(digits, exponent);
        // As std::to_chars: the shorter of the two, fixed on a tie.
        text = (value < 0 ? "-" : "") + (scientific.size() < fixed.size() ? scientific : fixed);
    }
    // Nothing is written when the text does not fit, and no terminator is added when it does.
    if (static_cast<size_t>(last - first) < text.size()) {
        return {last, std::errc::value_too_large};
    }
    std::memcpy(first, text.data(), text.size());
    return {first + text.size(), std::errc()};
}

template <class Number>
std::from_chars_result Read(const char* first, const char* last, Number& value) {
    // strtod needs a terminated string, which the caller's range need not be.
    const std::string text(first, last);
    // strtod takes blanks, '+' and hexadecimal, which from_chars does not: it reads the "0" of "0x1" and stops.
    const size_t start = !text.empty() && text[0] == '-' ? 1 : 0;
    const bool refused = text.size() == start || text[start] == '+' || text[start] == '-' ||
                         std::isspace(static_cast<unsigned char>(text[start])) != 0;
    if (refused) {
        return {first, std::errc::invalid_argument};
    }
    if (text.compare(start, 2, "0x") == 0 || text.compare(start, 2, "0X") == 0) {
        // The result ends just after the zero: one character in for "0x1", two for "-0x1", which
        // also keeps its minus as -0.
        value = start == 1 ? -Number(0) : Number(0);
        return {first + start + 1, std::errc()};
    }
    // strtod sets errno on failure but does not clear it, so a leftover ERANGE would make a plain
    // "0" look like an underflow.
    errno = 0;
    char* end = nullptr;
    // strtof for floats: a double rounded again to a float can land on the other side of a halfway point.
    const Number read = std::is_same_v<Number, float> ? static_cast<Number>(std::strtof(text.c_str(), &end))
                                                      : static_cast<Number>(std::strtod(text.c_str(), &end));
    if (end == text.c_str()) {
        return {first, std::errc::invalid_argument};
    }
    const char* stop = first + (end - text.c_str());
    // Too large, or so small it is lost; a number that only becomes subnormal still reads.
    const bool finiteText = text.find_first_of("iInN") == std::string::npos;
    const bool outOfRange = (std::isinf(read) && finiteText) || (errno == ERANGE && read == 0);
    if (outOfRange) {
        // The caller's value is left unchanged, as in the other error cases, but the pointer
        // stands past the number so that parsing can go on.
        return {stop, std::errc::result_out_of_range};
    }
    value = read;
    return {stop, std::errc()};
}

}  // namespace

// Float and double stay separate all the way down: widened to double, 0.1f would need the digits
// 0.10000000149011612 to read back.
std::to_chars_result FloatText::PortableToChars(char* first, char* last, float value) {
    return Write(first, last, value);
}

std::to_chars_result FloatText::PortableToChars(char* first, char* last, double value) {
    return Write(first, last, value);
}

std::from_chars_result FloatText::PortableFromChars(const char* first, const char* last, float& value) {
    return Read(first, last, value);
}

std::from_chars_result FloatText::PortableFromChars(const char* first, const char* last, double& value) {
    return Read(first, last, value);
}

#ifdef __EMSCRIPTEN__

std::to_chars_result FloatText::ToChars(char* first, char* last, float value) {
    return PortableToChars(first, last, value);
}

std::to_chars_result FloatText::ToChars(char* first, char* last, double value) {
    return PortableToChars(first, last, value);
}

std::from_chars_result FloatText::FromChars(const char* first, const char* last, float& value) {
    return PortableFromChars(first, last, value);
}

std::from_chars_result FloatText::FromChars(const char* first, const char* last, double& value) {
    return PortableFromChars(first, last, value);
}

#else

// Elsewhere the standard library does the work, and the overload again follows the argument's
// type.
std::to_chars_result FloatText::ToChars(char* first, char* last, float value) {
    return std::to_chars(first, last, value);
}

std::to_chars_result FloatText::ToChars(char* first, char* last, double value) {
    return std::to_chars(first, last, value);
}

std::from_chars_result FloatText::FromChars(const char* first, const char* last, float& value) {
    return std::from_chars(first, last, value);
}

std::from_chars_result FloatText::FromChars(const char* first, const char* last, double& value) {
    return std::from_chars(first, last, value);
}

#endif

}  // namespace rw
