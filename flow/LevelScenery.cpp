/*
 * Applies the level's sky colours and ground material to the scene's Sky object when the component
 * is enabled. Nothing is put back on disable, so the look stays until something else sets it, such
 * as the next level's scenery.
 */
#include "flow/LevelScenery.h"

#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/reflect/Reflect.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Sky.h"

namespace rw {

RW_REFLECT(LevelScenery) {
    Field("groundMaterial", &LevelScenery::groundMaterial).Heading("Ground");
    Field("skyTop", &LevelScenery::skyTop).Heading("Sky");
    Field("skyHorizon", &LevelScenery::skyHorizon);
}

void LevelScenery::OnEnable() {
    Scene* scene = gameObject().scene();
    Sky* sky = scene != nullptr ? scene->FindObjectOfType<Sky>() : nullptr;
    if (sky == nullptr) {
        // A level placed on its own (the editor, a test) has no world around it to dress.
        return;
    }
    // The colours are set before the ground is looked up, so they apply even when there is no
    // renderer.
    sky->skyTop = skyTop;
    sky->skyHorizon = skyHorizon;
    auto* ground = sky->GetComponent<MeshRenderer>();
    if (ground == nullptr) {
        Log::Warning("LevelScenery: the sky's object " + sky->gameObject().Path() +
                     " has no MeshRenderer for the ground; only the sky changes.");
        return;
    }
    // An empty groundMaterial keeps the material the ground already has.
    if (groundMaterial) {
        ground->material = groundMaterial;
    }
}

}  // namespace rw
