/*
 * Keeps the latest message and its problem flag; a success without text leaves the previous
 * message standing, while a failure always replaces it.
 */
#include "editor/views/EditorStatus.h"

#include "editor/model/EditResult.h"

namespace rw {

void EditorStatus::Show(const EditResult& result) {
    if (!result.ok || !result.message.empty()) {
        Say(result.message, !result.ok);
    }
}

void EditorStatus::Say(std::string text, bool problem) {
    _text = std::move(text);
    _problem = problem;
}

}  // namespace rw
