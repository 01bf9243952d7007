#pragma once

#include <charconv>

namespace rw {

// std::to_chars and std::from_chars for floating-point numbers: the shortest text that reads back as the same
// number, and reading it without locale, leading blanks or '+'. The desktop's library has them; the browser build's
// (emscripten's libc++ of clang 14) has only the integer ones, so there the same results are made from printf's and
// strtod's.
class FloatText {
public:
    FloatText() = delete;

    static std::to_chars_result ToChars(char* first, char* last, float value);
    static std::to_chars_result ToChars(char* first, char* last, double value);
    static std::from_chars_result FromChars(const char* first, const char* last, float& value);
    static std::from_chars_result FromChars(const char* first, const char* last, double& value);

    // The browser build's way, made from printf's and strtod's, on every target so the tests can hold it to the
    // standard library's.
    static std::to_chars_result PortableToChars(char* first, char* last, float value);
    static std::to_chars_result PortableToChars(char* first, char* last, double value);
    static std::from_chars_result PortableFromChars(const char* first, const char* last, float& value);
    static std::from_chars_result PortableFromChars(const char* first, const char* last, double& value);
};

}  // namespace rw
