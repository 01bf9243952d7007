/*
 * Looks up the VirtualCamera beside it at start and gives it `target` to follow and look at,
 * unless either is missing.
 */
#include "camera/VCamTargetAssigner.h"

#include "platform/reflect/Reflect.h"
#include "platform/vcam/VirtualCamera.h"

namespace rw {

RW_REFLECT(VCamTargetAssigner) {
    Field("target", &VCamTargetAssigner::target);
}

void VCamTargetAssigner::Start() {
    virtualCamera = GetComponent<VirtualCamera>();
    if (!target || !virtualCamera) {
        return;
    }
    virtualCamera->follow = target;
    virtualCamera->lookAt = target;
}

}  // namespace rw
