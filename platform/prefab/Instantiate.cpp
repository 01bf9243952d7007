/*
 * Places copies of object trees in a scene. The overloads settle which scene is meant and hand
 * over to Place, which builds the copy detached, fills in its fields and then lets the scene adopt
 * it under the parent.
 */
#include "platform/prefab/Instantiate.h"

#include "platform/core/Log.h"
#include "platform/prefab/ObjectCopier.h"
#include "platform/prefab/Prefab.h"

namespace rw {

namespace {

Scene* TargetScene(SceneObject* parent) {
    if (parent != nullptr) {
        return parent->scene();
    }
    return Scene::Active();
}

SceneObject* Place(const SceneObject& original, Scene* scene, SceneObject* parent, ObjectCopier& copier) {
    if (scene == nullptr) {
        Log::Error("Instantiate: '" + original.name +
                   "' has no scene to go to (the parent is a template, or no scene exists).");
        return nullptr;
    }
    std::unique_ptr<SceneObject> copy = copier.CopyDetached(original, scene);
    // Fields must be complete before Adopt, because the components come to life there and would
    // otherwise see unfilled values and references.
    copier.CopyFields();
    return scene->Adopt(std::move(copy), parent);
}

}  // namespace

SceneObject* Instantiate(const SceneObject& original, Scene& scene, SceneObject* parent) {
    ObjectCopier copier;
    return Place(original, &scene, parent, copier);
}

SceneObject* Instantiate(const SceneObject& original, SceneObject* parent) {
    ObjectCopier copier;
    return Place(original, TargetScene(parent), parent, copier);
}

SceneObject* Instantiate(const Prefab& prefab, SceneObject* parent) {
    return Instantiate(prefab.root(), parent);
}

SceneObject* Instantiate(const Prefab& prefab, Scene& scene, SceneObject* parent) {
    return Instantiate(prefab.root(), scene, parent);
}

Component* InstantiateComponent(const Component& original, SceneObject* parent) {
    // The copier is owned here rather than inside Place because its record of originals and copies
    // is needed afterwards to find the matching component. That lookup gives nullptr if the
    // component could not be made.
    ObjectCopier copier;
    if (Place(original.gameObject(), TargetScene(parent), parent, copier) == nullptr) {
        return nullptr;
    }
    return copier.CopyOf(original);
}

}  // namespace rw
