#pragma once

#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/input/KeyInput.h"

namespace rw {

// A side or rear viewing camera for a vehicle: beside it (Tab flips the side) or behind it along its forward axis
// (F toggles), closing a fixed fraction of the way each frame and always looking at it.
class VehicleTracking : public Component {
public:
    Ref<Transform> target;
    // Fraction of the remaining distance covered per frame, clamped to 0..1 (per frame, not per second).
    float smoothSpeed = 0.125f;
    float sideOffset = 5.0f;
    float frontOffset = 10.0f;
    KeyInput::Key switchSideKey = KeyInput::Key::Tab;
    KeyInput::Key switchFrontKey = KeyInput::Key::F;
    // +1 on the target's right, -1 on its left.
    int32_t currentSide = 1;
    bool isFrontView = false;

    static constexpr const char* NoTargetWarning = "Target vehicle not assigned!";

protected:
    void LateUpdate() override;

private:
    bool WentDown(KeyInput::Key key) const;
};

}  // namespace rw
