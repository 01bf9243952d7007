#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "editor/model/EditHistory.h"
#include "editor/model/EditResult.h"
#include "editor/model/EditorDocument.h"
#include "editor/model/ObjectAddress.h"
#include "platform/json/Json.h"
#include "platform/math/Vector3.h"

namespace rw {

class Component;
class Prefab;
class SceneObject;
struct PrefabInstance;

// Everything a designer does to one open document, as undoable edits: the hierarchy (rename, reorder, parent,
// duplicate, delete, add), the transform handles, the inspector's fields (each followed by the component's
// designer-edit step, as the game's own editor behaviour expects), and saving through the checks that keep
// unloadable files off the disk. The views only call this; tests drive it the same way.
//
// An edit may rebuild the document's tree (undo and redo always do): pointers to its objects are good until the
// next edit; the selection is kept by address and survives.
class DocumentEditor {
public:
    explicit DocumentEditor(std::unique_ptr<EditorDocument> document);

    EditorDocument& document() { return *_document; }
    const EditorDocument& document() const { return *_document; }
    // The template's root; nullptr for a data asset.
    SceneObject* root() const;
    Prefab* prefab() const;

    SceneObject* selected() const;
    const std::optional<ObjectAddress>& selection() const { return _selection; }
    // nullptr clears the selection; an object of another tree is ignored.
    void Select(const SceneObject* object);

    EditResult Rename(SceneObject& object, const std::string& name);
    // Among its siblings; an index past the end makes it the last.
    EditResult MoveToSiblingIndex(SceneObject& object, size_t index);
    // Keeps its place in the world.
    EditResult Reparent(SceneObject& object, SceneObject& newParent);
    // The copy goes right after the original, named apart from its siblings, and is selected.
    EditResult Duplicate(SceneObject& object);
    EditResult Delete(SceneObject& object);
    EditResult CreateChild(SceneObject& parent, const std::string& name);
    EditResult SetActive(SceneObject& object, bool active);
    EditResult SetLocalPose(SceneObject& object, const Vector3& position, const Vector3& eulerAngles,
                            const Vector3& scale);

    // The inspector's path: writes `value` (as the file would hold it; references as paths from the root) into
    // the field, then runs the component's designer-edit step; a mechanism's new colour repaints its coloured
    // parts. A value the field does not take is refused and leaves the document as it was.
    EditResult SetField(Component& component, std::string_view field, const Json& value);
    // The same for a data asset's field.
    EditResult SetAssetField(std::string_view field, const Json& value);

    // Any change as one undoable edit labelled `label`; a change that answers Refused is rolled back.
    EditResult Change(const std::string& label, const std::function<EditResult()>& change);

    bool Undo();
    bool Redo();
    const EditHistory& history() const { return _history; }

    // Checks, then writes the document to its file; nothing is written when a check fails. A level opened from
    // its description is saved as a description, and its level file assembled from that.
    EditResult Save();
    // The same to another place: `assetPath` is where references will find it, `file` the file written (by
    // default the one under the assets folder).
    EditResult SaveAs(const std::string& assetPath, const std::filesystem::path& file = {});

    // The checked text written to `file` for a trial run, the document staying where it is; refused like a save.
    EditResult WriteCopy(const std::filesystem::path& file) const;

    // The placement at or above `object` (a placed piece), or nullptr.
    const PrefabInstance* PlacementAt(const SceneObject& object) const;
    // The placement strictly above `object`: its subtree is the piece file's, not the document's.
    const PrefabInstance* PlacementAbove(const SceneObject& object) const;
    // A name no sibling under `parent` has: `base`, else base_01, base_02, ...
    static std::string FreeName(const SceneObject& parent, const std::string& base);

private:
    // Why the tree below a placed piece cannot change, or nothing.
    std::optional<std::string> StructureLocked(const SceneObject& object, std::string_view what) const;

    std::unique_ptr<EditorDocument> _document;
    EditHistory _history;
    std::optional<ObjectAddress> _selection;
};

}  // namespace rw
