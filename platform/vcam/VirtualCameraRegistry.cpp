/*
 * Keeps the enabled cameras in enabling order and picks the live one by going through them at
 * every call, so a changed priority counts at the next ask.
 */
#include "platform/vcam/VirtualCameraRegistry.h"

#include <algorithm>

#include "platform/vcam/VirtualCamera.h"

namespace rw {

uint64_t VirtualCameraRegistry::Add(VirtualCamera& camera) {
    // A camera added again moves to the end under a new order instead of standing in the list
    // twice.
    Remove(camera);
    _cameras.emplace_back(&camera);
    return _nextOrder++;
}

void VirtualCameraRegistry::Remove(VirtualCamera& camera) {
    // Entries whose camera is gone are swept out on the same pass.
    std::erase_if(_cameras, [&](const Ref<VirtualCamera>& entry) { return !entry || entry.Get() == &camera; });
}

std::vector<VirtualCamera*> VirtualCameraRegistry::Cameras() const {
    std::vector<VirtualCamera*> cameras;
    for (const Ref<VirtualCamera>& entry : _cameras) {
        if (VirtualCamera* camera = entry.Get()) {
            cameras.push_back(camera);
        }
    }
    return cameras;
}

VirtualCamera* VirtualCameraRegistry::Live() const {
    VirtualCamera* live = nullptr;
    for (VirtualCamera* camera : Cameras()) {
        // Later enablings come later in the list, so >= lets the latest of equal priority win.
        if (live == nullptr || camera->priority >= live->priority) {
            live = camera;
        }
    }
    return live;
}

}  // namespace rw
