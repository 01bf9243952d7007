/*
 * Moves commands between two stacks, the latest at the back of each. After edits A and B, undo
 * moves B to the undone stack; redo would bring it back, but recording C drops it for good.
 */
#include "editor/model/EditHistory.h"

namespace rw {

void EditHistory::Record(std::unique_ptr<EditCommand> command) {
    _done.push_back(std::move(command));
    _undone.clear();
}

std::optional<std::optional<ObjectAddress>> EditHistory::Undo(EditorDocument& document) {
    if (_done.empty()) {
        return std::nullopt;
    }
    std::unique_ptr<EditCommand> command = std::move(_done.back());
    _done.pop_back();
    std::optional<ObjectAddress> selection = command->Undo(document);
    _undone.push_back(std::move(command));
    // Wrapped in the outer optional even when empty, so the caller can tell an undo that restores
    // no selection from a stack with nothing to undo.
    return selection;
}

std::optional<std::optional<ObjectAddress>> EditHistory::Redo(EditorDocument& document) {
    if (_undone.empty()) {
        return std::nullopt;
    }
    std::unique_ptr<EditCommand> command = std::move(_undone.back());
    _undone.pop_back();
    std::optional<ObjectAddress> selection = command->Redo(document);
    _done.push_back(std::move(command));
    return selection;
}

void EditHistory::Clear() {
    _done.clear();
    _undone.clear();
}

}  // namespace rw
