#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace rw {

template <class T>
struct Reflector;

// Switches on its star effects, in list order, right before its first frame: stars a scene keeps dark in its file
// light up once the scene runs.
class starFxController : public Component {
public:
    // Set per scene.
    std::vector<Ref<SceneObject>> starFX;

protected:
    void Start() override;

private:
    friend struct Reflector<starFxController>;
};

}  // namespace rw
