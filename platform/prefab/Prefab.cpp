/*
 * Holds a template's object tree and the list of other prefabs placed inside it. PlaceInstance
 * copies a source prefab under a parent and records the link, which InstanceAt later finds by the
 * placed root.
 */
#include "platform/prefab/Prefab.h"

#include "platform/prefab/ObjectCopier.h"
#include "platform/prefab/PrefabReader.h"

namespace rw {

Prefab::Prefab(std::unique_ptr<SceneObject> root) : _root(std::move(root)) {}

Prefab::~Prefab() = default;

const PrefabInstance* Prefab::InstanceAt(const SceneObject& object) const {
    for (const PrefabInstance& instance : _instances) {
        // Matches by identity, so an object deeper inside a placed instance gives nullptr; only
        // its root is found.
        if (instance.root.Get() == &object) {
            return &instance;
        }
    }
    return nullptr;
}

SceneObject* Prefab::PlaceInstance(SceneObject& parent, const AssetRef<Prefab>& source) {
    if (!source) {
        return nullptr;
    }
    SceneObject* placed = parent.CreateChild(source->root().name);
    ObjectCopier copier;
    copier.CopyInto(source->root(), *placed);
    copier.CopyFields();
    _instances.push_back({placed, source, {}});
    return placed;
}

std::shared_ptr<Asset> Prefab::LoadAsset(AssetSource& source) {
    return PrefabReader::Read(source);
}

}  // namespace rw
