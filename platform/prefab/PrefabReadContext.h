#pragma once

#include <string>
#include <string_view>

#include "platform/assets/AssetReadContext.h"

namespace rw {

class SceneObject;

// Reads values into a template the way its file does: references are paths from the template's root, asset
// references load through the database. The prefab reader uses it, and so does the editor's inspector when the
// designer types a value:
//     PrefabReadContext context(prefab.path, assets, &prefab.root());
//     field->Write(owner, value, context);
class PrefabReadContext final : public AssetReadContext {
public:
    PrefabReadContext(std::string file, AssetDatabase& database, SceneObject* root = nullptr)
        : AssetReadContext(std::move(file), database), _root(root) {}

    SceneObject* ResolveObject(std::string_view path) override;
    void SetRoot(SceneObject* root) { _root = root; }

private:
    SceneObject* _root;
};

}  // namespace rw
