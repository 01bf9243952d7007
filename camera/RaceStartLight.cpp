/*
 * Runs the start lights as a routine that switches emission on the lamps' materials. It works on
 * copies put into the scene's renderers, so the original materials keep their keywords. The
 * sequence halts after the second lamp until isPlayPressed is set, then lights the third and
 * finally turns all off.
 */
#include "camera/RaceStartLight.h"

#include <map>

#include "flow/LevelManager.h"
#include "platform/core/Scene.h"
#include "platform/reflect/Reflect.h"
#include "platform/render/MeshRenderer.h"

namespace rw {

RW_REFLECT(RaceStartLight) {
    Field("lights", &RaceStartLight::lights).Heading("Lamps").Hint("First, second (yellow) and third lamp");
}

void RaceStartLight::OnEnable() {
    LevelManager::OnLevelStart.Subscribe<&RaceStartLight::LevelStarted>(this);
}

void RaceStartLight::OnDisable() {
    LevelManager::OnLevelStart.Unsubscribe<&RaceStartLight::LevelStarted>(this);
}

void RaceStartLight::Start() {
    StartRoutine(LightSequence());
}

void RaceStartLight::StartLights(bool isEnable) {
    (void)isEnable;
    StartRoutine(LightSequence());
}

void RaceStartLight::TakeLampsIntoScene() {
    // Equal sizes mean the copies were already made, so later sequences reuse them.
    if (_lamps.size() == lights.size()) {
        return;
    }
    // Keyed by the original, so lamps that share a material also share one copy and light up
    // together.
    std::map<const Material*, std::shared_ptr<Material>> copies;
    _lamps.clear();
    for (AssetRef<Material>& light : lights) {
        const Material* original = light.Get();
        if (original == nullptr) {
            // An empty slot keeps the indices in step with lights; SetLit skips it.
            _lamps.push_back(nullptr);
            continue;
        }
        std::shared_ptr<Material>& copy = copies[original];
        if (!copy) {
            copy = original->CreateInstance();
        }
        _lamps.push_back(copy);
        light = AssetRef<Material>(light.path(), copy);
    }
    if (scene() == nullptr) {
        return;
    }
    // Renderers still using an original are moved to its copy; otherwise the keyword changes would
    // not show on them.
    for (MeshRenderer* renderer : scene()->FindObjectsOfType<MeshRenderer>(true)) {
        const auto found = copies.find(renderer->material.Get());
        if (found != copies.end()) {
            renderer->material = AssetRef<Material>(renderer->material.path(), found->second);
        }
    }
}

void RaceStartLight::SetLit(size_t lamp, bool lit) {
    // Lets the sequence address lamps 0 to 2 even when fewer are set.
    if (lamp >= _lamps.size() || !_lamps[lamp]) {
        return;
    }
    if (lit) {
        _lamps[lamp]->EnableKeyword(Material::EmissionKeyword);
    } else {
        _lamps[lamp]->DisableKeyword(Material::EmissionKeyword);
    }
}

Routine RaceStartLight::LightSequence() {
    TakeLampsIntoScene();
    SetLit(0, true);
    co_await WaitForSeconds{delay};
    SetLit(1, true);
    OnYellowLight.Raise();
    co_await WaitForSeconds{delay};
    // A start seen earlier lets the run through in this very frame.
    if (!isPlayPressed) {
        co_await WaitUntil{[this] { return isPlayPressed; }};
    }
    // Cleared so that the next sequence waits for a start of its own.
    isPlayPressed = false;
    SetLit(2, true);
    co_await WaitForSeconds{2.0f * delay};
    for (size_t lamp = 0; lamp < _lamps.size(); ++lamp) {
        SetLit(lamp, false);
    }
}

}  // namespace rw
