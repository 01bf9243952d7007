/*
 * Turns a loaded prefab into live scene objects. The children of the file's root are first copied
 * without a scene, then their fields are filled in, and last the scene adopts them in file order.
 * The loaded asset is const and stays unchanged.
 */
#include "platform/prefab/SceneFile.h"

#include <memory>

#include "platform/assets/AssetDatabase.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/prefab/ObjectCopier.h"
#include "platform/prefab/Prefab.h"

namespace rw {

std::vector<SceneObject*> SceneFile::Load(Scene& scene, AssetDatabase& assets, std::string_view path) {
    std::vector<SceneObject*> placed;
    std::shared_ptr<const Prefab> file = assets.Load<Prefab>(path);
    if (!file) {
        return placed;
    }
    const SceneObject& container = file->root();
    if (container.Components().size() > 1) {
        Log::Error(std::string(path) +
                   ": /components: the root of a scene file stands for the scene and holds no components; they are "
                   "left out");
    }
    // One copier for all roots, so a manager on one root still refers to the panel on another.
    ObjectCopier copier;
    std::vector<std::unique_ptr<SceneObject>> roots;
    for (size_t i = 0; i < container.ChildCount(); ++i) {
        roots.push_back(copier.CopyDetached(*container.Child(i)));
    }
    // Runs after the loop because a field may refer to an object under a later root, whose copy
    // must exist by then; it runs before Adopt so components enter the scene with their values
    // set.
    copier.CopyFields();
    for (std::unique_ptr<SceneObject>& root : roots) {
        placed.push_back(scene.Adopt(std::move(root)));
    }
    return placed;
}

}  // namespace rw
