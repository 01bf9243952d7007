#pragma once

namespace rw {

class DocumentEditor;
class EditorStatus;

// The inspector window: the selected object's name, active flag and transform, its joints when it is a piece,
// then every component's fields under their headings with their hints as tooltips; for a data asset, its fields.
class InspectorView {
public:
    void Draw(DocumentEditor& editor, EditorStatus& status);

private:
    void DrawObject(DocumentEditor& editor, EditorStatus& status);
    void DrawAsset(DocumentEditor& editor, EditorStatus& status);
};

}  // namespace rw
