/*
 * Draws the document's objects as an ImGui tree, recursing from the root, and turns clicks, drags
 * and menu choices into calls on the DocumentEditor. DrawNode and ContextMenu return false once an
 * edit has been requested, because the objects in hand may no longer exist. The rest of the tree
 * then goes undrawn for that frame, and the next one starts again from the root.
 */
#include "editor/views/HierarchyView.h"

#include <imgui.h>
#include <imgui_stdlib.h>

#include <string>

#include "editor/model/DocumentEditor.h"
#include "editor/model/ObjectAddress.h"
#include "editor/views/EditorStatus.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"

namespace rw {

void HierarchyView::Draw(DocumentEditor& editor, EditorStatus& status) {
    ImGui::Begin("Hierarchy");
    if (editor.root() == nullptr) {
        ImGui::TextDisabled("A data asset has no hierarchy.");
    } else {
        DrawNode(editor, status, *editor.root());
    }
    ImGui::End();
}

bool HierarchyView::DrawNode(DocumentEditor& editor, EditorStatus& status, SceneObject& object) {
    ImGuiTreeNodeFlags flags = ImGuiTreeNodeFlags_OpenOnArrow | ImGuiTreeNodeFlags_SpanAvailWidth;
    if (object.ChildCount() == 0) {
        flags |= ImGuiTreeNodeFlags_Leaf;
    }
    if (&object == editor.selected()) {
        flags |= ImGuiTreeNodeFlags_Selected;
    }
    if (object.parent() == nullptr) {
        flags |= ImGuiTreeNodeFlags_DefaultOpen;
    }
    // An object with another placement above it gets no mark, so only the outermost one is
    // labelled.
    const bool placed = editor.PlacementAt(object) != nullptr && editor.PlacementAbove(object) == nullptr;
    const std::string label = object.name + (placed ? "  [piece]" : "");
    // The object's address serves as the ImGui ID, which keeps siblings with the same name apart.
    const bool open = ImGui::TreeNodeEx(static_cast<void*>(&object), flags, "%s", label.c_str());
    // A click on the arrow only opens or closes the node and leaves the selection alone.
    if (ImGui::IsItemClicked() && !ImGui::IsItemToggledOpen()) {
        editor.Select(&object);
    }
    if (ImGui::BeginDragDropSource()) {
        // The drag carries the path of child indices, not a pointer, and the drop resolves it
        // against the tree as it is then. ImGui copies the bytes, so this vector may go; three
        // indices of 8 bytes travel as 24 and are divided back into three.
        const std::vector<size_t> indices = ObjectAddress::Of(object, *editor.root())->indices();
        ImGui::SetDragDropPayload(DragKind, indices.data(), indices.size() * sizeof(size_t));
        ImGui::Text("%s", object.name.c_str());
        ImGui::EndDragDropSource();
    }
    if (ImGui::BeginDragDropTarget()) {
        if (const ImGuiPayload* payload = ImGui::AcceptDragDropPayload(DragKind)) {
            const auto* data = static_cast<const size_t*>(payload->Data);
            const ObjectAddress dragged(std::vector<size_t>(data, data + payload->DataSize / sizeof(size_t)));
            if (SceneObject* moved = dragged.Resolve(*editor.root())) {
                status.Show(editor.Reparent(*moved, object));
                // Leaving early must still close the drop target and an open node, or ImGui's
                // stacks end up unbalanced.
                ImGui::EndDragDropTarget();
                if (open) {
                    ImGui::TreePop();
                }
                return false;
            }
        }
        ImGui::EndDragDropTarget();
    }
    if (!ContextMenu(editor, status, object)) {
        if (open) {
            ImGui::TreePop();
        }
        return false;
    }
    bool intact = true;
    if (open) {
        for (size_t i = 0; i < object.ChildCount() && intact; ++i) {
            intact = DrawNode(editor, status, *object.Child(i));
        }
        ImGui::TreePop();
    }
    return intact;
}

bool HierarchyView::ContextMenu(DocumentEditor& editor, EditorStatus& status, SceneObject& object) {
    if (!ImGui::BeginPopupContextItem()) {
        return true;
    }
    editor.Select(&object);
    static std::string rename;
    // The buffer is filled only when the menu appears; doing so each frame would overwrite what is
    // being typed.
    if (ImGui::IsWindowAppearing()) {
        rename = object.name;
    }
    bool intact = true;
    // The index is unsigned, so Move Up is disabled at 0, where subtracting one would wrap round
    // to a huge value.
    const size_t index = object.transform().GetSiblingIndex();
    if (ImGui::InputText("Rename", &rename, ImGuiInputTextFlags_EnterReturnsTrue)) {
        status.Show(editor.Rename(object, rename));
        intact = false;
    } else if (ImGui::MenuItem("Move Up", nullptr, false, index > 0)) {
        status.Show(editor.MoveToSiblingIndex(object, index - 1));
        intact = false;
    } else if (ImGui::MenuItem("Move Down")) {
        status.Show(editor.MoveToSiblingIndex(object, index + 1));
        intact = false;
    } else if (ImGui::MenuItem("Duplicate", "Ctrl+D")) {
        status.Show(editor.Duplicate(object));
        intact = false;
    } else if (ImGui::MenuItem("Delete", "Del")) {
        status.Show(editor.Delete(object));
        intact = false;
    } else if (ImGui::MenuItem("Add Child")) {
        status.Show(editor.CreateChild(object, "GameObject"));
        intact = false;
    }
    if (!intact) {
        // The menu belongs to an object that the edit may have replaced, so it closes with it.
        // EndPopup is still needed, as the popup was begun.
        ImGui::CloseCurrentPopup();
    }
    ImGui::EndPopup();
    return intact;
}

}  // namespace rw
