/*
 * Copies a document's content out for undo and builds fresh content back from that copy. A
 * template is deep-copied both when taken and when restored, so edits to the live tree reach
 * neither the snapshot nor a later restore. A data asset goes through JSON: its fields are written
 * out when taken and read into a newly created asset on restore.
 */
#include "editor/model/DocumentSnapshot.h"

#include "editor/model/DataAssetFormat.h"
#include "platform/assets/AssetReadContext.h"
#include "platform/assets/DataAssetFile.h"
#include "platform/prefab/ObjectCopier.h"
#include "platform/prefab/Prefab.h"
#include "platform/reflect/Reflection.h"
#include "platform/reflect/TypeInfo.h"

namespace rw {

namespace {

std::shared_ptr<Prefab> CopyPrefab(const Prefab& original) {
    ObjectCopier copier;
    std::unique_ptr<SceneObject> root = copier.CopyDetached(original.root());
    copier.CopyFields();
    auto copy = std::make_shared<Prefab>(std::move(root));
    copy->path = original.path;
    copy->name = original.name;
    for (const PrefabInstance& instance : original.instances()) {
        PrefabInstance placed = instance;
        // The placement still points into the original tree; Remap answers the copy of that
        // object, so the tree has to be copied before this loop.
        placed.root = static_cast<SceneObject*>(copier.Remap(instance.root.Get()));
        copy->instances().push_back(std::move(placed));
    }
    return copy;
}

}  // namespace

DocumentSnapshot DocumentSnapshot::Take(const DocumentContent& content) {
    DocumentSnapshot snapshot;
    if (content.prefab) {
        snapshot._content.prefab = CopyPrefab(*content.prefab);
    }
    if (content.asset) {
        snapshot._content.assetType = content.assetType;
        // Only the pointer is copied, so Restore takes the path and name from here but the field
        // values from the JSON.
        snapshot._content.asset = content.asset;
        snapshot._assetFields = DataAssetFile::Write(*content.asset);
    }
    return snapshot;
}

DocumentContent DocumentSnapshot::Restore(AssetDatabase& assets) const {
    DocumentContent content;
    if (_content.prefab) {
        content.prefab = CopyPrefab(*_content.prefab);
    }
    if (_content.asset) {
        content = *DataAssetFormat::Create(_content.assetType->name());
        content.asset->path = _content.asset->path;
        content.asset->name = _content.asset->name;
        AssetReadContext context(_content.asset->path, assets);
        Reflection::ReadFields(*content.assetType, content.AssetFields(), _assetFields, context, {"type"});
    }
    return content;
}

}  // namespace rw
