#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/assets/Asset.h"
#include "platform/core/SceneObject.h"
#include "platform/prefab/PrefabInstance.h"

namespace rw {

class AssetSource;

// A template loaded from a prefab file: a tree of objects outside any scene, whose components never run. The game
// copies it into the scene with Instantiate; the editor changes it and saves it with PrefabWriter.
//
// File: an object tree
//     {"name": "Level_01", "tag": "Untagged", "active": true,
//      "transform": {"localPosition": [x, y, z], "localEulerAngles": [x, y, z], "localScale": [x, y, z]},
//      "components": [{"type": "Level", "enabled": true, "levelID": "1",
//                      "firstSpline": {"ref": "Road_01/Spline", "component": "Spline"}}],
//      "children": [<object>, <placed prefab>, ...]}
// where a placed prefab is
//     {"prefab": "pieces/Straight.json", "name": "Road_01", "transform": {...}, "overrides": [<PrefabOverride>]}
// References are paths from the root of the file; asset references are {"asset": "materials/Cars_Red.json"}.
// Members at their defaults (tag "Untagged", active, a component enabled, an identity transform) may be left out.
class Prefab : public Asset {
public:
    explicit Prefab(std::unique_ptr<SceneObject> root);
    ~Prefab() override;

    const SceneObject& root() const { return *_root; }
    SceneObject& root() { return *_root; }
    // The component of type T on the root (the level catalogue's Level, a vehicle's controller).
    template <class T>
    const T* RootComponent() const {
        return _root->GetComponent<T>();
    }

    // The prefabs placed in this one, in the order the file lists them.
    const std::vector<PrefabInstance>& instances() const { return _instances; }
    std::vector<PrefabInstance>& instances() { return _instances; }
    // The placement whose copy starts at `object`, if any.
    const PrefabInstance* InstanceAt(const SceneObject& object) const;
    // Places a copy of `source` as the last child of `parent` (an object of this template) and remembers it as a
    // placement; nullptr when the source is empty.
    SceneObject* PlaceInstance(SceneObject& parent, const AssetRef<Prefab>& source);

    std::string KindName() const override { return "Prefab"; }
    static std::shared_ptr<Asset> LoadAsset(AssetSource& source);

private:
    std::unique_ptr<SceneObject> _root;
    std::vector<PrefabInstance> _instances;
};

}  // namespace rw
