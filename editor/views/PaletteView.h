#pragma once

#include "editor/model/PiecePalette.h"

namespace rw {

class DocumentEditor;
class EditorStatus;

// The palettes window: a button per road and mechanism piece; pressing one places it after the selected piece.
class PaletteView {
public:
    explicit PaletteView(PiecePalette palette) : _palette(std::move(palette)) {}
    void Draw(DocumentEditor& editor, EditorStatus& status);

private:
    PiecePalette _palette;
};

}  // namespace rw
