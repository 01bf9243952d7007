#pragma once

#include <string_view>
#include <vector>

namespace rw {

class AssetDatabase;
class Scene;
class SceneObject;

// Scene files are prefab files whose root stands for the scene: its children become the scene's roots, in order.
class SceneFile {
public:
    // Places every root of the file in the scene, one after another in file order; each root's components are
    // created and enabled, depth-first, before the next root enters. References between roots point at the placed
    // objects. Returns the roots; none (and one error) when the file cannot be used.
    static std::vector<SceneObject*> Load(Scene& scene, AssetDatabase& assets, std::string_view path);
};

}  // namespace rw
