/*
 * Undoes and redoes an edit by swapping the document's whole content for a copy of the snapshot
 * from before or after it, then answering the selection that went with it. No edit is replayed,
 * and both snapshots stay as they are, so a command can go back and forth repeatedly.
 */
#include "editor/model/EditCommand.h"

#include "editor/model/EditorDocument.h"

namespace rw {

EditCommand::EditCommand(std::string label, DocumentSnapshot before, DocumentSnapshot after,
                         std::optional<ObjectAddress> selectionBefore, std::optional<ObjectAddress> selectionAfter)
    : _label(std::move(label)),
      _before(std::move(before)),
      _after(std::move(after)),
      _selectionBefore(std::move(selectionBefore)),
      _selectionAfter(std::move(selectionAfter)) {}

std::optional<ObjectAddress> EditCommand::Undo(EditorDocument& document) const {
    document.ReplaceContent(_before.Restore(document.assets()));
    return _selectionBefore;
}

std::optional<ObjectAddress> EditCommand::Redo(EditorDocument& document) const {
    document.ReplaceContent(_after.Restore(document.assets()));
    return _selectionAfter;
}

}  // namespace rw
