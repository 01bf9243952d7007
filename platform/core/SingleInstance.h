#pragma once

#include "platform/core/Ref.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"

namespace rw {

// The single-instance pattern of the game's managers, called from their Awake: the first copy becomes `instance`
// and survives scene changes; a later copy destroys its own scene object and returns false, and its caller then
// does nothing more. The losing copy and its object are disabled at once, so nothing on them subscribes or runs
// in the frame before the destruction takes effect. `instance` reads empty again once the live copy is destroyed.
template <class T>
bool ClaimSingleInstance(T& self, Ref<T>& instance) {
    if (instance && instance.Get() != &self) {
        self.SetEnabled(false);
        self.gameObject().SetActive(false);
        Destroy(&self.gameObject());
        return false;
    }
    instance = &self;
    self.gameObject().DontDestroyOnLoad();
    return true;
}

}  // namespace rw
