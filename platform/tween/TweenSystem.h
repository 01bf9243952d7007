#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/SceneSystem.h"

namespace rw {

class Object;
class TweenCore;

// The tweens of one scene (`scene.System<TweenSystem>()`; the Tweens functions find it from their target). In the
// tween phase of every frame it advances each live tween, in the order they were made: game-time tweens by
// Time::deltaTime (standing still at time scale 0), unscaled ones by Time::unscaledDeltaTime. A tween counts its
// time from the frame it was made in; one made during the tween phase itself (in a completion callback, say)
// first moves in the next frame. A tween with neither delay nor duration takes effect at its first update, even at
// time scale 0.
//
// A tween whose target or linked object has been destroyed stops and never touches it again. A tween whose target
// is merely inactive keeps running: a mechanism deactivated in the middle of a motion still ends that motion, and
// its completion step still clears its busy flag.
class TweenSystem final : public SceneSystem {
public:
    TweenSystem() = default;
    ~TweenSystem() override;
    TweenSystem(const TweenSystem&) = delete;
    TweenSystem& operator=(const TweenSystem&) = delete;

    void Animate() override;

    // Takes a new tween or sequence into this scene.
    void Add(std::shared_ptr<TweenCore> tween);
    // Kills every tween of `target`, also those inside sequences (their sequences go on); returns how many.
    int32_t KillTweensOf(const Object& target, bool complete = false);
    void KillAll(bool complete = false);
    // Live tweens and sequences at the top level (a sequence counts once, whatever it holds).
    size_t ActiveCount() const;

private:
    std::vector<std::shared_ptr<TweenCore>> _tweens;
};

}  // namespace rw
