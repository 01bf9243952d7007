#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/math/Color.h"

namespace rw {

// How one stretch of a label's text is drawn.
struct TextStyle {
    // In canvas units, like the label's fontSize.
    float fontSize = 36.0f;
    bool bold = false;
    bool italic = false;
    Color color = Color::White();

    bool operator==(const TextStyle& o) const = default;
};

// A stretch of text in one style.
struct TextRun {
    std::string text;
    TextStyle style;

    bool operator==(const TextRun& o) const = default;
};

// Splits a label's rich text into runs of one style each. Tags (names in any case):
//   <b> </b>, <i> </i>                     bold and italic, nesting counted
//   <size=NN> <size=NN%> <size=+NN> <size=-NN> </size>
//                                          absolute, percent of the label's own size, or the label's size plus or
//                                          minus; never cumulative; </size> goes back to the size before
//   <color=#RRGGBB> <color=#RRGGBBAA> </color>
// A tag that does not parse (unknown name, bad number, a size of zero or less, spaces inside, a closing tag with
// nothing open, a '<' never closed) is not an error: it stays in the text as written, so a designer sees the typo
// on screen. Neighbouring runs of equal style are merged and empty runs dropped.
class RichText {
public:
    RichText() = delete;

    static std::vector<TextRun> Parse(std::string_view text, const TextStyle& base);
    // The runs' texts joined: what the player reads, without the tags.
    static std::string Plain(const std::vector<TextRun>& runs);
};

}  // namespace rw
