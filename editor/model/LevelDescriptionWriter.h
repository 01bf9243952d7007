#pragma once

#include <string>
#include <vector>

namespace rw {

class DocumentEditor;

// Writes an open level back as a level description (the format of tools/content/level_text.py): the comment lines
// it came with, its number, then one line per piece in driving order with the mechanisms' colours and start states
// and the coins and keys along each road. What the format cannot say is refused, naming the object; the props
// beside the road are the assembler's own and are not written (it lays them again).
class LevelDescriptionWriter {
public:
    struct Outcome {
        std::string text;
        // Empty when `text` says the whole level.
        std::vector<std::string> problems;
        bool hasProps = false;
    };

    // `previous` is the description as it stands on disk: its leading comment lines are written first, and a
    // piece whose line still means the same keeps it word for word ("coins 1" stays, so does a comment after it).
    static Outcome Write(const DocumentEditor& editor, const std::string& previous);
};

}  // namespace rw
