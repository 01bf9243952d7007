#pragma once

#include <cstdint>
#include <vector>

#include "platform/assets/AssetRef.h"
#include "platform/assets/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/camera/Camera.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/prefab/Prefab.h"

namespace rw {

template <class T>
struct Reflector;

// Lets the player tap the objects tagged "Item": a tapped item vanishes in a burst, with a sound, and comes back
// ReturnSeconds of game time later, when its burst goes. The bursts are used in turn, the sound is picked at
// random. A tap that lands on the UI is the UI's alone.
class ClickItem : public Component {
public:
    using Requires = RequiredComponents<AudioSource>;

    static constexpr const char* ItemTag = "Item";
    static constexpr float ReturnSeconds = 0.9f;

    // The camera taps are cast through. Set per scene.
    Ref<Camera> camera;
    // Burst effects, used in turn. Set per scene; at least one.
    std::vector<AssetRef<Prefab>> CollectedEffect;
    // Sounds, one picked at random per tap. Set per scene; at least one.
    std::vector<AssetRef<AudioClip>> ItemSounds;
    // The entry of CollectedEffect the next tap uses.
    int32_t EffectCount = 0;

protected:
    void Update() override;

private:
    friend struct Reflector<ClickItem>;

    // The item under this frame's press, if the press went down on one.
    SceneObject* TappedItem() const;
    void Collect(SceneObject& item);
    // The next burst, at the middle of the item's sphere; nullptr without one to make.
    SceneObject* Burst(const SceneObject& item);
    void PlayASound();
    Routine BringBack(Ref<SceneObject> item, Ref<SceneObject> burst);
};

}  // namespace rw
