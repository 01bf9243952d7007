#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/ui/Graphic.h"
#include "platform/ui/RichText.h"

namespace rw {

// A line or block of text in the rectangle. `text` is the raw string as the game wrote it, tags included: that is
// what traces report and what game code compares; Runs() is how it is drawn.
class Label final : public Graphic {
public:
    enum class Alignment : int32_t {
        TopLeft = 0,
        Top = 1,
        TopRight = 2,
        Left = 3,
        Center = 4,
        Right = 5,
        BottomLeft = 6,
        Bottom = 7,
        BottomRight = 8,
    };

    std::string text;
    // In canvas units; size tags are relative to this.
    float fontSize = 36.0f;
    bool bold = false;
    Alignment alignment = Alignment::Center;
    // Off: tags are shown as typed.
    bool richText = true;

    // The text split into styled runs (a single run when rich text is off).
    std::vector<TextRun> Runs() const;
    // What the player reads: the runs' texts without the tags.
    std::string PlainText() const { return RichText::Plain(Runs()); }

private:
    TextStyle BaseStyle() const;
};

}  // namespace rw
