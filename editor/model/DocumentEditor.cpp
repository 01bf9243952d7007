/*
 * Carries out the edits of one open document and keeps its selection, undo history and saving in
 * step. Checks that need no change come first and refuse with a message; what passes runs inside
 * Change, which makes it one undo step or puts the old content back. Since rollback, undo and redo
 * replace the content, the selection is held as an address from the root and resolved when asked
 * for. Objects inside a placed piece may have their fields changed, but not their place, name or
 * children.
 */
#include "editor/model/DocumentEditor.h"

#include <algorithm>

#include "editor/model/DocumentSnapshot.h"
#include "editor/model/LevelDescriptionFile.h"
#include "editor/model/LogErrorCollector.h"
#include "editor/model/MechanismPaint.h"
#include "editor/model/SaveValidator.h"
#include "mechanisms/Mechanisms.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/assets/AssetReadContext.h"
#include "platform/core/Component.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/prefab/ObjectCopier.h"
#include "platform/prefab/Prefab.h"
#include "platform/prefab/PrefabReadContext.h"
#include "platform/reflect/TypeInfo.h"
#include "platform/reflect/TypeRegistry.h"

namespace rw {

namespace {

// An object counts as within itself. Reparent relies on this to refuse a move under the object
// itself, and Duplicate and Delete to include a placement whose root is the object.
bool IsWithin(const SceneObject& object, const SceneObject& ancestor) {
    for (const SceneObject* at = &object; at != nullptr; at = at->parent()) {
        if (at == &ancestor) {
            return true;
        }
    }
    return false;
}

std::string FirstLine(const std::vector<std::string>& lines, const std::string& fallback) {
    return lines.empty() ? fallback : lines.front();
}

}  // namespace

DocumentEditor::DocumentEditor(std::unique_ptr<EditorDocument> document) : _document(std::move(document)) {}

// Null for a data asset document, and root() is then null too; methods that work on the object
// tree need a prefab.
Prefab* DocumentEditor::prefab() const {
    return _document->content().prefab.get();
}

SceneObject* DocumentEditor::root() const {
    return prefab() != nullptr ? &prefab()->root() : nullptr;
}

// Null without a selection. The address is resolved afresh on each call, so a pointer from before
// an undo or a refused edit should not be used after it.
SceneObject* DocumentEditor::selected() const {
    return _selection && root() != nullptr ? _selection->Resolve(*root()) : nullptr;
}

void DocumentEditor::Select(const SceneObject* object) {
    if (object == nullptr || root() == nullptr) {
        _selection.reset();
        return;
    }
    // An object that has no address under this root leaves the selection as it was.
    if (std::optional<ObjectAddress> address = ObjectAddress::Of(*object, *root())) {
        _selection = std::move(address);
    }
}

// Starts at the object itself, so the root of a placed piece belongs to that piece; where pieces
// are nested, the innermost one is found.
const PrefabInstance* DocumentEditor::PlacementAt(const SceneObject& object) const {
    if (prefab() == nullptr) {
        return nullptr;
    }
    for (const SceneObject* at = &object; at != nullptr; at = at->parent()) {
        if (const PrefabInstance* placement = prefab()->InstanceAt(*at)) {
            return placement;
        }
    }
    return nullptr;
}

// Starts one level higher than PlacementAt, so the root of a placed piece is not counted as lying
// in its own piece.
const PrefabInstance* DocumentEditor::PlacementAbove(const SceneObject& object) const {
    return object.parent() != nullptr ? PlacementAt(*object.parent()) : nullptr;
}

// Returns the refusal text, or nothing when the object is free. Because it asks PlacementAbove, a
// placed piece can be renamed, moved, duplicated or deleted as a whole, while the objects inside
// it cannot.
std::optional<std::string> DocumentEditor::StructureLocked(const SceneObject& object, std::string_view what) const {
    if (const PrefabInstance* placement = PlacementAbove(object)) {
        return "'" + object.name + "' belongs to the placed piece '" + placement->root->name + "' (" +
               placement->source.path() + "); " + std::string(what) +
               " it in that file instead: a level keeps only field changes of its pieces";
    }
    return std::nullopt;
}

// The base name if no child has it, otherwise the first free numbered one: "Tree" becomes
// "Tree_01", and a taken "Tree_01" becomes "Tree_01_01", as an existing number is not counted on.
std::string DocumentEditor::FreeName(const SceneObject& parent, const std::string& base) {
    const auto taken = [&parent](const std::string& name) {
        for (size_t i = 0; i < parent.ChildCount(); ++i) {
            if (parent.Child(i)->name == name) {
                return true;
            }
        }
        return false;
    };
    if (!taken(base)) {
        return base;
    }
    for (int number = 1;; ++number) {
        char suffix[16];
        // Two digits are the least width, not the most, so "_99" is followed by "_100"; the buffer
        // holds the longest int as well.
        std::snprintf(suffix, sizeof suffix, "_%02d", number);
        if (!taken(base + suffix)) {
            return base + suffix;
        }
    }
}

// The frame around each edit. `change` runs right here, which is why the callers' lambdas may
// capture by reference, and it may fail halfway, since a refusal restores everything from the
// first snapshot.
EditResult DocumentEditor::Change(const std::string& label, const std::function<EditResult()>& change) {
    DocumentSnapshot before = DocumentSnapshot::Take(_document->content());
    const std::optional<ObjectAddress> selectionBefore = _selection;
    EditResult result = change();
    if (!result.ok) {
        // Replaces the content even if the edit had changed nothing yet, so objects and components
        // the caller held from before a refusal must be looked up again.
        _document->ReplaceContent(before.Restore(_document->assets()));
        _selection = selectionBefore;
        return result;
    }
    _document->Changed();
    // The selection is stored from both sides of the edit, so that undo and redo bring back the
    // one that fits the content.
    _history.Record(std::make_unique<EditCommand>(
        label, std::move(before), DocumentSnapshot::Take(_document->content()), selectionBefore, _selection));
    return result;
}

EditResult DocumentEditor::Rename(SceneObject& object, const std::string& name) {
    if (name.empty() || name.find('/') != std::string::npos) {
        return EditResult::Refused("a name must not be empty nor hold '/', which separates the names of a path");
    }
    // Comes before Change, so confirming an unchanged name adds no undo step.
    if (name == object.name) {
        return EditResult::Done();
    }
    if (auto locked = StructureLocked(object, "rename")) {
        return EditResult::Refused(*locked);
    }
    // The label is put together before the lambda runs and therefore shows the old name.
    return Change("Rename " + object.name, [&] {
        object.name = name;
        return EditResult::Done();
    });
}

EditResult DocumentEditor::MoveToSiblingIndex(SceneObject& object, size_t index) {
    if (object.parent() == nullptr) {
        return EditResult::Refused("the root has no siblings");
    }
    if (auto locked = StructureLocked(object, "reorder")) {
        return EditResult::Refused(*locked);
    }
    return Change("Reorder " + object.name, [&] {
        // The object is itself among the children, so the count is at least 1 and the subtraction
        // cannot wrap. With 4 children, an index of 9 becomes 3.
        object.transform().SetSiblingIndex(std::min(index, object.parent()->ChildCount() - 1));
        // Selects the object by the address it has in its new place.
        Select(&object);
        return EditResult::Done();
    });
}

EditResult DocumentEditor::Reparent(SceneObject& object, SceneObject& newParent) {
    if (object.parent() == nullptr) {
        return EditResult::Refused("the root cannot move under another object");
    }
    // A move under a descendant would close the parent chain into a ring, and walks up to the root
    // such as IsWithin would not end.
    if (IsWithin(newParent, object)) {
        return EditResult::Refused("'" + object.name + "' cannot move under itself or one of its own children");
    }
    if (auto locked = StructureLocked(object, "move")) {
        return EditResult::Refused(*locked);
    }
    // Asks PlacementAt, not PlacementAbove, because the root of a placed piece must not take
    // children either.
    if (const PrefabInstance* placement = PlacementAt(newParent)) {
        return EditResult::Refused("'" + newParent.name + "' is (or belongs to) the placed piece '" +
                                   placement->root->name +
                                   "', which takes no new children; put both under an object of the level");
    }
    return Change("Move " + object.name + " under " + newParent.name, [&] {
        object.transform().SetParent(&newParent.transform(), true);
        Select(&object);
        return EditResult::Done();
    });
}

EditResult DocumentEditor::Duplicate(SceneObject& object) {
    if (object.parent() == nullptr) {
        return EditResult::Refused("the root cannot be duplicated; save the file under another name instead");
    }
    if (auto locked = StructureLocked(object, "duplicate")) {
        return EditResult::Refused(*locked);
    }
    return Change("Duplicate " + object.name, [&] {
        SceneObject& parent = *object.parent();
        SceneObject* copy = parent.CreateChild(FreeName(parent, object.name));
        // The free name is kept aside and set again after the copying, so that the copy does not
        // end up with the name of its source.
        const std::string name = copy->name;
        ObjectCopier copier;
        copier.CopyInto(object, *copy);
        copier.CopyFields();
        copy->name = name;
        // New entries are collected apart, because adding to the instance list while looping over
        // it could invalidate the loop.
        std::vector<PrefabInstance> added;
        for (const PrefabInstance& placement : prefab()->instances()) {
            if (placement.root && IsWithin(*placement.root, object)) {
                PrefabInstance placed = placement;
                // The entry is a copy of the original's, so its root must be pointed at the
                // matching object in the duplicate; without this both entries would name the same
                // piece.
                placed.root = static_cast<SceneObject*>(copier.Remap(placement.root.Get()));
                added.push_back(std::move(placed));
            }
        }
        for (PrefabInstance& placed : added) {
            prefab()->instances().push_back(std::move(placed));
        }
        // Puts the copy directly after its source: a source at index 2 gives a copy at index 3.
        copy->transform().SetSiblingIndex(object.transform().GetSiblingIndex() + 1);
        Select(copy);
        return EditResult::Done();
    });
}

EditResult DocumentEditor::Delete(SceneObject& object) {
    if (object.parent() == nullptr) {
        return EditResult::Refused("the root cannot be deleted");
    }
    if (auto locked = StructureLocked(object, "delete")) {
        return EditResult::Refused(*locked);
    }
    return Change("Delete " + object.name, [&] {
        // Placements in the deleted branch go first, while the parent links that IsWithin follows
        // are still intact. Entries whose root is already gone are cleared out as well.
        std::erase_if(prefab()->instances(), [&object](const PrefabInstance& placement) {
            return !placement.root || IsWithin(*placement.root, object);
        });
        // Clears the selection whatever it was, even if it lay outside the deleted branch.
        Select(nullptr);
        Destroy(&object);
        return EditResult::Done();
    });
}

EditResult DocumentEditor::CreateChild(SceneObject& parent, const std::string& name) {
    if (const PrefabInstance* placement = PlacementAt(parent)) {
        return EditResult::Refused("'" + parent.name + "' is (or belongs to) the placed piece '" +
                                   placement->root->name + "', which takes no new children");
    }
    // The label shows the requested name, while the object may get a numbered one from FreeName.
    return Change("Add " + name, [&] {
        Select(parent.CreateChild(FreeName(parent, name)));
        return EditResult::Done();
    });
}

// Has no StructureLocked check, so objects inside placed pieces can be switched too.
EditResult DocumentEditor::SetActive(SceneObject& object, bool active) {
    return Change(std::string(active ? "Activate " : "Deactivate ") + object.name, [&] {
        object.SetActive(active);
        return EditResult::Done();
    });
}

// Sets all three parts in one change, so a single undo takes back the whole pose. Like SetActive
// it also works inside placed pieces.
EditResult DocumentEditor::SetLocalPose(SceneObject& object, const Vector3& position, const Vector3& eulerAngles,
                                        const Vector3& scale) {
    return Change("Move " + object.name, [&] {
        Transform& transform = object.transform();
        transform.SetLocalPosition(position);
        transform.SetLocalEulerAngles(eulerAngles);
        transform.SetLocalScale(scale);
        return EditResult::Done();
    });
}

EditResult DocumentEditor::SetField(Component& component, std::string_view field, const Json& value) {
    const TypeInfo* type = TypeRegistry::Of(component);
    if (type == nullptr || root() == nullptr) {
        return EditResult::Refused("this component's type is not registered, so its fields cannot be edited");
    }
    // The field comes with the object that owns it, and the write below needs this pair to stay
    // together.
    const auto [info, owner] = type->FindField(type->FromComponent(component), field);
    if (info == nullptr) {
        return EditResult::Refused(type->name() + " has no field '" + std::string(field) + "' (it has " +
                                   type->FieldNames() + ")");
    }
    return Change("Set " + std::string(field), [&, info = info, owner = owner] {
        // Has to exist before the write, to catch errors that are logged and not counted by the
        // context.
        LogErrorCollector problems;
        PrefabReadContext context(_document->assetPath(), _document->assets(), root());
        info->Write(owner, value, context);
        // Either kind of error refuses the edit, and Change then undoes a value that was written
        // in part. The first logged line is shown, or the general text if only the context counted
        // an error.
        if (context.errorCount() > 0 || !problems.empty()) {
            return EditResult::Refused(FirstLine(problems.errors(), "the value does not fit the field"));
        }
        // Runs only after a good write, so the component acts on a value that fits its field.
        component.ApplyDesignerEdit();
        // Painting is part of the same change, so undoing the colour also brings back the look
        // from before.
        if (auto* mechanism = dynamic_cast<Mechanisms*>(&component);
            mechanism != nullptr && field == "mechanismColor") {
            MechanismPaint::Apply(*mechanism, _document->assets());
        }
        return EditResult::Done();
    });
}

EditResult DocumentEditor::SetAssetField(std::string_view field, const Json& value) {
    const DocumentContent& content = _document->content();
    if (!content.asset) {
        return EditResult::Refused("this document is not a data asset");
    }
    // A first lookup outside Change, so an unknown field is refused without taking snapshots or
    // replacing the content.
    const auto [info, owner] = content.assetType->FindField(content.AssetFields(), field);
    if (info == nullptr) {
        return EditResult::Refused(content.assetType->name() + " has no field '" + std::string(field) + "'");
    }
    return Change("Set " + std::string(field), [&, info = info] {
        // Looked up again: a rolled-back edit has replaced the asset.
        void* fields = _document->content().AssetFields();
        // Searches by the name of the field found before, which gives the owner inside the asset
        // the document holds now.
        const auto [same, target] = _document->content().assetType->FindField(fields, info->name());
        LogErrorCollector problems;
        AssetReadContext context(_document->assetPath(), _document->assets());
        same->Write(target, value, context);
        if (context.errorCount() > 0 || !problems.empty()) {
            return EditResult::Refused(FirstLine(problems.errors(), "the value does not fit the field"));
        }
        return EditResult::Done();
    });
}

bool DocumentEditor::Undo() {
    // Two levels of optional: an empty outer one means there was nothing to undo, an empty inner
    // one that nothing was selected at the time.
    std::optional<std::optional<ObjectAddress>> selection = _history.Undo(*_document);
    if (!selection) {
        return false;
    }
    _selection = *selection;
    return true;
}

bool DocumentEditor::Redo() {
    // Read like the result in Undo: the inner value is taken over even when it is empty, which
    // clears the selection.
    std::optional<std::optional<ObjectAddress>> selection = _history.Redo(*_document);
    if (!selection) {
        return false;
    }
    _selection = *selection;
    return true;
}

// A document opened from a level description is saved by that description, which is handed this
// editor; others go back to their own path and file.
EditResult DocumentEditor::Save() {
    if (const LevelDescriptionFile* source = _document->descriptionSource()) {
        return source->Save(*this);
    }
    return SaveAs(_document->assetPath(), _document->file());
}

// Normalises the path, checks the document, writes the file and only then updates the document. A
// refusal at one of the first three steps leaves its location and its unsaved state as they were.
EditResult DocumentEditor::SaveAs(const std::string& assetPath, const std::filesystem::path& file) {
    const std::optional<std::string> normal = AssetDatabase::NormalizePath(assetPath);
    if (!normal) {
        return EditResult::Refused(assetPath + " is not a path inside the assets folder");
    }
    // An empty `file` stands for the asset's regular place under the assets folder; a given one is
    // used as it is, and the asset path is then mounted on it.
    const std::filesystem::path target = file.empty() ? _document->assets().root() / *normal : file;
    const SaveValidator::Outcome checked = SaveValidator::Check(*_document, *normal);
    if (!checked.problems.empty()) {
        std::string message = "Not saved: the game could not load " + *normal + " as it stands:";
        for (const std::string& problem : checked.problems) {
            message += "\n- " + problem;
        }
        return EditResult::Refused(message);
    }
    std::string why;
    // Writes the very text the validator checked, so what was tested and what is stored cannot
    // differ.
    if (!WriteTextFile(target, checked.text, &why)) {
        return EditResult::Refused("Not saved: " + why);
    }
    // From now on the path is read from the file just written, and nothing the database kept of it is stale.
    _document->assets().Mount(*normal, target);
    _document->SetLocation(*normal, target);
    _document->MarkSaved();
    std::string note = "Saved " + target.string();
    // A copy saved elsewhere is that file from now on: a later Save must not write the copy's edits back into the
    // description it was opened from, and over that description's level.
    if (const LevelDescriptionFile* source = _document->descriptionSource();
        source != nullptr &&
        std::filesystem::weakly_canonical(source->levelFile()) != std::filesystem::weakly_canonical(target)) {
        note += "\n(note) " + source->description().filename().string() + " is not saved with it; Save now writes " +
                target.string();
        _document->SetDescriptionSource(nullptr);
    }
    // Warnings do not stop a save; they are added to the success message, one line each.
    for (const std::string& warning : checked.warnings) {
        note += "\n(note) " + warning;
    }
    return EditResult::Done(note);
}

// Applies the same check as SaveAs but leaves the document alone: location, saved state and
// mounted path stay, so unsaved edits are still unsaved after playing.
EditResult DocumentEditor::WriteCopy(const std::filesystem::path& file) const {
    const SaveValidator::Outcome checked = SaveValidator::Check(*_document, _document->assetPath());
    if (!checked.problems.empty()) {
        std::string message = "Cannot play: the game could not load the level as it stands:";
        for (const std::string& problem : checked.problems) {
            message += "\n- " + problem;
        }
        return EditResult::Refused(message);
    }
    std::string why;
    if (!WriteTextFile(file, checked.text, &why)) {
        return EditResult::Refused("Cannot play: " + why);
    }
    return EditResult::Done();
}

}  // namespace rw
