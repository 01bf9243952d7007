#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/assets/AssetRef.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/json/Json.h"

namespace rw {

class Prefab;

// One designer change to a placed prefab, applied after its copy is made:
//     {"path": "Lift", "component": "LiftMechanism", "field": "color", "value": "Red"}
// `path` leads from the instance's root ("" is the root itself); `component` is a registered type name (`index`
// picks among several), "Transform" for localPosition / localEulerAngles / localScale, or empty for the object's
// own "active" and "tag". References inside `value` are paths from the root of the file that places the prefab.
struct PrefabOverride {
    std::string path;
    std::string component;
    int32_t index = 0;
    std::string field;
    Json value;
};

// A prefab placed inside another (a road piece in a level, a mechanism in a piece). In the template its subtree is
// an expanded copy of `source`; saving writes it back as this record, not as the copy.
struct PrefabInstance {
    Ref<SceneObject> root;
    // Keeps its path when the prefab could not be loaded, so the placement survives a save.
    AssetRef<Prefab> source;
    std::vector<PrefabOverride> overrides;
};

}  // namespace rw
