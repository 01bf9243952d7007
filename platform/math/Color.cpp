/*
 * Compares colours and converts them to and from hex text, with one byte, two digits, per channel
 * in the order red, green, blue, alpha.
 */
#include "platform/math/Color.h"

#include <cmath>

namespace rw {

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// NaN reads as 0, so a broken colour still prints as a valid hex text.
int ToByte(float channel) {
    // NaN fails every comparison, so the negated test catches it, where channel <= 0 would let it
    // through.
    if (!(channel > 0.0f)) {
        return 0;
    }
    if (channel >= 1.0f) {
        return 255;
    }
    // 0.5 gives 127.5, which rounds up to 128, written as "80".
    return static_cast<int>(std::lround(channel * 255.0f));
}

}  // namespace

bool Color::Approximately(const Color& x, const Color& y, float tolerance) {
    // The tolerance is inclusive and applies to each channel alone; a NaN channel makes the result
    // false.
    return std::fabs(x.r - y.r) <= tolerance && std::fabs(x.g - y.g) <= tolerance &&
           std::fabs(x.b - y.b) <= tolerance && std::fabs(x.a - y.a) <= tolerance;
}

std::optional<Color> Color::FromHex(std::string_view text) {
    if (text.empty() || text.front() != '#') {
        return std::nullopt;
    }
    const std::string_view digits = text.substr(1);
    // Both lengths are even, so digits[i + 1] below stays in range.
    if (digits.size() != 6 && digits.size() != 8) {
        return std::nullopt;
    }
    // Digit by digit rather than through strtol or from_chars, which would let "+", "-" or "0x" through.
    float channels[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    for (size_t i = 0; i < digits.size(); i += 2) {
        const int high = HexDigit(digits[i]);
        const int low = HexDigit(digits[i + 1]);
        if (high < 0 || low < 0) {
            return std::nullopt;
        }
        // "#FF8000" gives 1, 128 / 255 (about 0.502) and 0, and alpha keeps its preset 1.
        channels[i / 2] = static_cast<float>(high * 16 + low) / 255.0f;
    }
    return Color{channels[0], channels[1], channels[2], channels[3]};
}

std::string Color::ToHex() const {
    static constexpr char Digits[] = "0123456789ABCDEF";
    std::string text = "#";
    for (const float channel : {r, g, b, a}) {
        const int value = ToByte(channel);
        // ToByte stays within 0 to 255, so both indexes stay within 0 to 15.
        text += Digits[value / 16];
        text += Digits[value % 16];
    }
    return text;
}

}  // namespace rw
