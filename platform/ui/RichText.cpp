/*
 * Turns tagged label text into runs of one style each. A single left-to-right scan cuts the text
 * at '<' and '>': a tag that parses changes the open-style state (two depth counters and two
 * stacks), and all other text is appended in the style that state gives at that moment. A Parser
 * holds the state of one pass and gives its runs away at the end, so each parse builds a new one.
 */
#include "platform/ui/RichText.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <optional>

#include "platform/core/FloatText.h"

namespace rw {

namespace {

std::string Lowercase(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) {
        // The cast to unsigned char matters: std::tolower is undefined for negative values, which
        // the bytes of non-ASCII text can be where char is signed.
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return lower;
}

// Digits with at most one decimal point, and at least one digit: no signs, exponents, spaces or "inf".
std::optional<float> ParseUnsignedNumber(std::string_view text) {
    bool sawDigit = false;
    bool sawPoint = false;
    for (char c : text) {
        if (c >= '0' && c <= '9') {
            sawDigit = true;
        } else if (c == '.' && !sawPoint) {
            sawPoint = true;
        } else {
            return std::nullopt;
        }
    }
    if (!sawDigit) {
        return std::nullopt;
    }
    float value = 0.0f;
    const auto [end, error] = FloatText::FromChars(text.data(), text.data() + text.size(), value);
    // The whole text has to be consumed, so a conversion that stops early counts as a failure just
    // like one that reports an error.
    if (error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

// With a base of 40, "150%" gives 40 * 150 / 100 = 60, "+8" gives 48, "-8" gives 32 and "20" gives
// 20. The percent sign is tested first, so "+50%" takes that branch and fails there on its sign.
std::optional<float> ParseSize(std::string_view value, float baseSize) {
    if (value.empty()) {
        return std::nullopt;
    }
    std::optional<float> size;
    if (value.back() == '%') {
        const auto percent = ParseUnsignedNumber(value.substr(0, value.size() - 1));
        size = percent ? std::optional<float>(baseSize * *percent / 100.0f) : std::nullopt;
    } else if (value.front() == '+' || value.front() == '-') {
        const auto change = ParseUnsignedNumber(value.substr(1));
        size = change ? std::optional<float>(value.front() == '+' ? baseSize + *change : baseSize - *change)
                      : std::nullopt;
    } else {
        size = ParseUnsignedNumber(value);
    }
    // Checked after the arithmetic, because valid digits can still end badly: "-40" on a base of
    // 40 gives 0, and a huge percentage can overflow to infinity.
    if (!size || !std::isfinite(*size) || *size <= 0.0f) {
        return std::nullopt;
    }
    return size;
}

class Parser {
public:
    explicit Parser(const TextStyle& base) : _base(base) {}

    std::vector<TextRun> Run(std::string_view text) {
        size_t at = 0;
        while (at < text.size()) {
            const size_t open = text.find('<', at);
            if (open == std::string_view::npos) {
                Append(text.substr(at));
                break;
            }
            Append(text.substr(at, open - at));
            const size_t close = text.find('>', open + 1);
            // With no '>' left, no later '<' can close either, so the whole remainder is plain
            // text and the scan ends.
            if (close == std::string_view::npos) {
                Append(text.substr(open));
                break;
            }
            const size_t nextOpen = text.find('<', open + 1);
            // When there is no further '<', nextOpen is npos, the largest size_t, so the test is
            // false and the tag is tried.
            if (nextOpen < close) {
                // "a < b <b>": this '<' starts no tag; the next one may.
                Append(text.substr(open, nextOpen - open));
                at = nextOpen;
                continue;
            }
            if (!ApplyTag(text.substr(open + 1, close - open - 1))) {
                Append(text.substr(open, close - open + 1));
            }
            at = close + 1;
        }
        return std::move(_runs);
    }

private:
    // The innermost open size and colour replace the base's, while bold and italic add to it: a
    // label that is bold by itself stays bold whatever tags close.
    TextStyle Current() const {
        TextStyle style = _base;
        style.bold = _base.bold || _boldDepth > 0;
        style.italic = _base.italic || _italicDepth > 0;
        if (!_sizes.empty()) {
            style.fontSize = _sizes.back();
        }
        if (!_colors.empty()) {
            style.color = _colors.back();
        }
        return style;
    }

    void Append(std::string_view piece) {
        if (piece.empty()) {
            return;
        }
        const TextStyle style = Current();
        // Comparing with the last run is what merges neighbours: a tag pair with nothing inside,
        // or <b> in a label already bold, starts no new run.
        if (!_runs.empty() && _runs.back().style == style) {
            _runs.back().text += piece;
            return;
        }
        _runs.push_back({std::string(piece), style});
    }

    // Returning false for a closing tag with nothing open makes Run keep that tag as text, and
    // keeps the depth from going below zero.
    static bool Close(int& depth) {
        if (depth == 0) {
            return false;
        }
        --depth;
        return true;
    }
    template <class T>
    static bool Pop(std::vector<T>& stack) {
        if (stack.empty()) {
            return false;
        }
        stack.pop_back();
        return true;
    }

    // Returns whether the tag was understood; when it was not, no state has changed and Run puts
    // it back as text. The values are lowercased along with the names, so Color::FromHex gets its
    // digits in lower case.
    bool ApplyTag(std::string_view body) {
        const std::string tag = Lowercase(body);
        if (tag == "b") {
            return ++_boldDepth > 0;
        }
        if (tag == "i") {
            return ++_italicDepth > 0;
        }
        if (tag == "/b") {
            return Close(_boldDepth);
        }
        if (tag == "/i") {
            return Close(_italicDepth);
        }
        if (tag == "/size") {
            return Pop(_sizes);
        }
        if (tag == "/color") {
            return Pop(_colors);
        }
        constexpr std::string_view SizePrefix = "size=";
        if (tag.starts_with(SizePrefix)) {
            // Measured against the base size, not the top of the stack: with a base of 40, "+8"
            // inside another "+8" gives 48 again.
            const auto size = ParseSize(std::string_view(tag).substr(SizePrefix.size()), _base.fontSize);
            if (size) {
                _sizes.push_back(*size);
            }
            return size.has_value();
        }
        constexpr std::string_view ColorPrefix = "color=";
        if (tag.starts_with(ColorPrefix)) {
            const auto color = Color::FromHex(std::string_view(tag).substr(ColorPrefix.size()));
            if (color) {
                _colors.push_back(*color);
            }
            return color.has_value();
        }
        return false;
    }

    const TextStyle _base;
    std::vector<TextRun> _runs;
    std::vector<float> _sizes;
    std::vector<Color> _colors;
    // A count is enough here because bold and italic have no earlier value to restore, unlike
    // sizes and colours. Each kind is tracked apart from the others, so overlapping tags such as
    // <b><i></b></i> close correctly.
    int _boldDepth = 0;
    int _italicDepth = 0;
};

}  // namespace

// The runs hold copies of their text, so the view need only stay valid during the call.
std::vector<TextRun> RichText::Parse(std::string_view text, const TextStyle& base) {
    return Parser(base).Run(text);
}

std::string RichText::Plain(const std::vector<TextRun>& runs) {
    std::string plain;
    for (const TextRun& run : runs) {
        plain += run.text;
    }
    return plain;
}

}  // namespace rw
