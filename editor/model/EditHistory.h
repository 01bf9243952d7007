#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "editor/model/EditCommand.h"

namespace rw {

// The undo and redo stacks of one document. A new edit clears what could be redone.
class EditHistory {
public:
    void Record(std::unique_ptr<EditCommand> command);
    bool canUndo() const { return !_done.empty(); }
    bool canRedo() const { return !_undone.empty(); }
    // The label of the edit that undo (redo) would take back (do again); empty when there is none.
    std::string undoLabel() const { return canUndo() ? _done.back()->label() : std::string(); }
    std::string redoLabel() const { return canRedo() ? _undone.back()->label() : std::string(); }

    // The selection to restore; nothing happens (and nullopt) when the stack is empty.
    std::optional<std::optional<ObjectAddress>> Undo(EditorDocument& document);
    std::optional<std::optional<ObjectAddress>> Redo(EditorDocument& document);
    void Clear();

private:
    std::vector<std::unique_ptr<EditCommand>> _done;
    std::vector<std::unique_ptr<EditCommand>> _undone;
};

}  // namespace rw
