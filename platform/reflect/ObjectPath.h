#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace rw {

class Scene;
class SceneObject;

// Paths of scene objects by names, "Road/Spline", from a root object (a template's root) or from the scene's
// roots. Siblings that share a name are told apart by their place among themselves: "Coins/Coin[2]" is the
// third child named "Coin"; the first is written without an index.
class ObjectPath {
public:
    // The path from `root` down to `target`: empty for the root itself, nullopt when target is not below it.
    static std::optional<std::string> Relative(const SceneObject& target, const SceneObject& root);
    // The path from the scene's roots (or the template's root, which it then names first): "Level/Road_03".
    static std::string Absolute(const SceneObject& target);
    // The object at `path` below `root` (the root itself for an empty path); nullptr when there is none.
    static SceneObject* Resolve(SceneObject& root, std::string_view path);
    static const SceneObject* Resolve(const SceneObject& root, std::string_view path) {
        return Resolve(const_cast<SceneObject&>(root), path);
    }
    static SceneObject* ResolveInScene(const Scene& scene, std::string_view path);
};

}  // namespace rw
