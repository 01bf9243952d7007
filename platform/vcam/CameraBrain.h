#pragma once

#include "platform/camera/Camera.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/tween/EaseCurve.h"
#include "platform/vcam/CameraState.h"
#include "platform/vcam/VirtualCamera.h"

namespace rw {

// On the real camera: after all per-frame updates it moves every enabled virtual camera of the scene on, picks the
// live one and puts the camera where that one proposes. When another camera goes live it blends there over
// `blendSeconds` with `blendEase`, starting from wherever the view stood (also halfway through an earlier blend).
// A blend ends at once when the live camera's target is put somewhere new (a level placed again), so the view
// never sweeps across the map. Blends and the virtual cameras run on game time, so a pause holds the view.
//
// Without a live virtual camera the camera is left as it stands.
class CameraBrain : public Component {
public:
    using Requires = RequiredComponents<Camera>;

    float blendSeconds = 1.0f;
    Ease blendEase = Ease::InOutCubic;

    // The live virtual camera of the last update; nullptr before the first or without any.
    VirtualCamera* liveCamera() const { return _live.Get(); }
    bool isBlending() const { return _blending; }
    // Moves everything on by one frame now (tests; LateUpdate does the same with the frame's game time).
    void ManualUpdate(float deltaTime);

protected:
    void LateUpdate() override;

private:
    void Apply(const CameraState& state);

    Ref<VirtualCamera> _live;
    bool _hasOutput = false;
    CameraState _output;
    bool _blending = false;
    CameraState _blendFrom;
    float _blendElapsed = 0.0f;
};

}  // namespace rw
