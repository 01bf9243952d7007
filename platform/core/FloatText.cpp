#include "platform/core/FloatText.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

namespace rw {

#if defined(__EMSCRIPTEN__)

namespace {

// The shortest decimal digits that read back as `value` (positive, finite), and the power of ten of the first.
template <class Number>
std::string ShortestDigits(Number value, int& exponent) {
    char text[64];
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

std::string Fixed(const std::string& digits, int exponent) {
    const int count = static_cast<int>(digits.size());
    if (exponent < 0) {
        return "0." + std::string(static_cast<size_t>(-exponent - 1), '0') + digits;
    }
    if (exponent + 1 >= count) {
        return digits + std::string(static_cast<size_t>(exponent + 1 - count), '0');
    }
    return digits.substr(0, static_cast<size_t>(exponent + 1)) + "." + digits.substr(static_cast<size_t>(exponent + 1));
}

std::string Scientific(const std::string& digits, int exponent) {
    std::string text = digits.substr(0, 1);
    if (digits.size() > 1) {
        text += "." + digits.substr(1);
    }
    char power[16];
    std::snprintf(power, sizeof power, "e%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
    return text + power;
}

template <class Number>
std::to_chars_result Write(char* first, char* last, Number value) {
    std::string text;
    if (std::isnan(value)) {
        text = std::signbit(value) ? "-nan" : "nan";
    } else if (std::isinf(value)) {
        text = value < 0 ? "-inf" : "inf";
    } else if (value == 0) {
        text = std::signbit(value) ? "-0" : "0";
    } else {
        int exponent = 0;
        const std::string digits = ShortestDigits(std::fabs(value), exponent);
        const std::string fixed = Fixed(digits, exponent);
        const std::string scientific = Scientific(digits, exponent);
        // As std::to_chars: the shorter of the two, fixed on a tie.
        text = (value < 0 ? "-" : "") + (scientific.size() < fixed.size() ? scientific : fixed);
    }
    if (static_cast<size_t>(last - first) < text.size()) {
        return {last, std::errc::value_too_large};
    }
    std::memcpy(first, text.data(), text.size());
    return {first + text.size(), std::errc()};
}

template <class Number>
std::from_chars_result Read(const char* first, const char* last, Number& value) {
    const std::string text(first, last);
    // strtod takes blanks, '+' and hexadecimal, which from_chars does not.
    const size_t start = !text.empty() && text[0] == '-' ? 1 : 0;
    const bool refused = text.size() == start || text[start] == '+' || text[start] == ' ' || text[start] == '\t' ||
                         text.compare(start, 2, "0x") == 0 || text.compare(start, 2, "0X") == 0 || text[start] == '-';
    if (refused) {
        return {first, std::errc::invalid_argument};
    }
    errno = 0;
    char* end = nullptr;
    const double read = std::strtod(text.c_str(), &end);
    if (end == text.c_str()) {
        return {first, std::errc::invalid_argument};
    }
    const char* stop = first + (end - text.c_str());
    const bool outOfRange = errno == ERANGE || (std::isfinite(read) && std::isinf(static_cast<Number>(read)));
    if (outOfRange) {
        return {stop, std::errc::result_out_of_range};
    }
    value = static_cast<Number>(read);
    return {stop, std::errc()};
}

}  // namespace

std::to_chars_result FloatText::ToChars(char* first, char* last, float value) {
    return Write(first, last, value);
}

std::to_chars_result FloatText::ToChars(char* first, char* last, double value) {
    return Write(first, last, value);
}

std::from_chars_result FloatText::FromChars(const char* first, const char* last, float& value) {
    return Read(first, last, value);
}

std::from_chars_result FloatText::FromChars(const char* first, const char* last, double& value) {
    return Read(first, last, value);
}

#else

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
