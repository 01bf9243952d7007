#pragma once

#include <optional>
#include <string>

#include "editor/model/DocumentSnapshot.h"
#include "editor/model/ObjectAddress.h"

namespace rw {

class EditorDocument;

// One undoable edit: the document before and after it, and what was selected at either end. Every kind of edit
// (a renamed object, a moved one, a field, a placed piece) is recorded the same way, so undo gives back exactly
// what was there, designer-edit poses and placements included.
class EditCommand {
public:
    EditCommand(std::string label, DocumentSnapshot before, DocumentSnapshot after,
                std::optional<ObjectAddress> selectionBefore, std::optional<ObjectAddress> selectionAfter);

    // "Rename", "Set isOpen", "Place Straight": shown in the Edit menu.
    const std::string& label() const { return _label; }
    // Put the document back as it was before the edit; answer the selection to restore.
    std::optional<ObjectAddress> Undo(EditorDocument& document) const;
    std::optional<ObjectAddress> Redo(EditorDocument& document) const;

private:
    std::string _label;
    DocumentSnapshot _before;
    DocumentSnapshot _after;
    std::optional<ObjectAddress> _selectionBefore;
    std::optional<ObjectAddress> _selectionAfter;
};

}  // namespace rw
