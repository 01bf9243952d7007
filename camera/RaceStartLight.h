#pragma once

#include <memory>
#include <vector>

#include "platform/assets/AssetRef.h"
#include "platform/assets/Material.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace rw {

// The start lights over the road: three lamps light one after the other, the second one tells the menu to pulse
// its tap-to-play button, and the third follows the player's tap before all go out. A lamp is lit by switching on
// its material's emission, so every renderer that shows that material lights with it.
//
// Loaded materials are shared and read-only, so before its first frame the component takes a copy of each lamp
// material of its own, puts it on every renderer of the scene that showed the original, and from then on `lights`
// holds the copies it switches.
class RaceStartLight : public Component {
public:
    // The second lamp lit.
    static inline Event<> OnYellowLight{"RaceStartLight.OnYellowLight"};

    // First to third lamp; at least three. Entries past the third are only ever put out.
    std::vector<AssetRef<Material>> lights;
    // A level start seen and not yet taken by a run of the lights.
    bool isPlayPressed = false;
    // The basic step of the sequence, in game seconds.
    const float delay = 0.7f;

    // The handler of LevelManager.OnLevelStart.
    void LevelStarted() { isPlayPressed = true; }
    // Starts another, independent run of the lights; the flag changes nothing.
    void StartLights(bool isEnable);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    Routine LightSequence();
    void TakeLampsIntoScene();
    void SetLit(size_t lamp, bool lit);

    // The copies `lights` refers to, to switch.
    std::vector<std::shared_ptr<Material>> _lamps;
};

}  // namespace rw
