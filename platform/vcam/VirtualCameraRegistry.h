#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/SceneSystem.h"

namespace rw {

class Scene;
class VirtualCamera;

// The virtual cameras of one scene that are enabled on active objects, in the order they were enabled. One per
// scene: `scene.System<VirtualCameraRegistry>()`.
class VirtualCameraRegistry final : public SceneSystem {
public:
    explicit VirtualCameraRegistry(Scene&) {}

    // Returns the camera's activation order: larger for later enablings.
    uint64_t Add(VirtualCamera& camera);
    void Remove(VirtualCamera& camera);

    // The enabled cameras, oldest enabling first; destroyed ones are left out.
    std::vector<VirtualCamera*> Cameras() const;
    // The highest priority; among equals the one enabled last. nullptr when none is enabled.
    VirtualCamera* Live() const;

private:
    std::vector<Ref<VirtualCamera>> _cameras;
    uint64_t _nextOrder = 1;
};

}  // namespace rw
