/*
 * Drives the real camera from the virtual ones. An update first moves the virtual cameras, then
 * asks for the live one, and finally applies its state or mixes it with the view saved when it
 * went live. Output goes through Apply, which records it, so a new blend starts from exactly the
 * view last applied.
 */
#include "platform/vcam/CameraBrain.h"

#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/reflect/Reflect.h"
#include "platform/vcam/VirtualCameraRegistry.h"

namespace rw {

RW_REFLECT(CameraBrain) {
    Field("blendSeconds", &CameraBrain::blendSeconds).Heading("Blend");
    Field("blendEase", &CameraBrain::blendEase);
}

void CameraBrain::LateUpdate() {
    ManualUpdate(Time::deltaTime);
}

void CameraBrain::ManualUpdate(float deltaTime) {
    Scene* owner = scene();
    const VirtualCameraRegistry* registry = owner != nullptr ? owner->FindSystem<VirtualCameraRegistry>() : nullptr;
    if (registry == nullptr) {
        return;
    }
    // Cameras that are not live move on as well, so their damping has kept pace when one of them
    // takes over. This comes before the live camera's state is read below.
    for (VirtualCamera* camera : registry->Cameras()) {
        camera->UpdateCameraState(deltaTime);
    }
    VirtualCamera* live = registry->Live();
    if (live == nullptr) {
        _live = nullptr;
        _blending = false;
        return;
    }
    if (live != _live.Get()) {
        // Before the first Apply there is no view to blend from, so the first live camera is shown
        // at once.
        _blending = _hasOutput && blendSeconds > 0.0f;
        _blendFrom = _output;
        _blendElapsed = 0.0f;
        _live = live;
    }
    const CameraState target = live->State();
    if (live->targetWarped()) {
        _blending = false;
    }
    if (!_blending) {
        Apply(target);
        return;
    }
    _blendElapsed += deltaTime > 0.0f ? deltaTime : 0.0f;
    const float progress = _blendElapsed / blendSeconds;
    if (progress >= 1.0f) {
        _blending = false;
        Apply(target);
        return;
    }
    // The target is read anew on each update, so the blend closes in on a moving camera, while
    // _blendFrom stays fixed.
    Apply(CameraState::Lerp(_blendFrom, target, EaseCurve::Evaluate(blendEase, progress)));
}

void CameraBrain::Apply(const CameraState& state) {
    _output = state;
    _hasOutput = true;
    transform().SetPositionAndRotation(state.position, state.rotation);
    if (Camera* camera = GetComponent<Camera>()) {
        camera->fieldOfView = state.fieldOfView;
    }
}

}  // namespace rw
