#pragma once

#include "platform/assets/AssetRef.h"
#include "platform/assets/Material.h"
#include "platform/core/Component.h"
#include "platform/math/Color.h"

namespace rw {

// The look of the world around one level (its theme): the ground's material and the sky's tint. It sits on the
// level template's root beside the Level; when the level copy is placed it dresses the scene's sky and the ground
// that carries it, so the scenery changes with the player's progress. The props beside the road are part of the
// level itself.
class LevelScenery : public Component {
public:
    AssetRef<Material> groundMaterial;
    Color skyTop{0.40f, 0.66f, 0.93f, 1.0f};
    Color skyHorizon{0.98f, 0.91f, 0.82f, 1.0f};

protected:
    void OnEnable() override;
};

}  // namespace rw
