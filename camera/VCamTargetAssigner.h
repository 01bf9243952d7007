#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

namespace rw {

class VirtualCamera;

// Aims the virtual camera on its own object at a fixed target, once before its first frame: the target becomes
// both what the camera follows and what it looks at. Without a target the camera is left as it is.
class VCamTargetAssigner : public Component {
public:
    Ref<Transform> target;
    // The virtual camera of this object, looked up before the first frame.
    Ref<VirtualCamera> virtualCamera;

protected:
    void Start() override;
};

}  // namespace rw
