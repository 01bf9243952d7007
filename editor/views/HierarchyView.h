#pragma once

namespace rw {

class DocumentEditor;
class EditorStatus;
class SceneObject;

// The hierarchy window: the document's tree; click to select, drag onto another object to parent, and a context
// menu to rename, move up or down, duplicate, delete or add a child.
class HierarchyView {
public:
    // The kind of drag an object of the tree makes; its data is the object's address.
    static constexpr const char* DragKind = "rw-object";

    void Draw(DocumentEditor& editor, EditorStatus& status);

private:
    // False once an edit has rebuilt the tree: the walk stops for this frame.
    bool DrawNode(DocumentEditor& editor, EditorStatus& status, SceneObject& object);
    bool ContextMenu(DocumentEditor& editor, EditorStatus& status, SceneObject& object);
};

}  // namespace rw
