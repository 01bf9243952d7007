#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/tween/TweenOptions.h"

namespace rw {

class Object;
class TweenCore;

// What Tween and TweenSequence handles share. A handle is a weak reference: cheap to copy, and safe to use after
// its tween has ended, been killed or gone with its scene; every call on a handle whose tween is gone does nothing
// (the queries answer false). The setters return the handle, so a tween reads as one chained expression; timing
// (delay, loops) is meant to be set before the tween's first frame.
template <class Self>
class TweenHandle {
public:
    // Alive: not yet completed, killed, or stopped by the loss of its target.
    bool IsActive() const;
    // Alive, not paused, and (inside a sequence) its sequence playing too. True during the delay.
    bool IsPlaying() const;

    // Seconds to wait before the first loop, counted from the frame the tween was made in. Negative is an error.
    Self SetDelay(float seconds) const;
    // `loops` plays in all (1, the default, plays once); -1 plays forever and never completes. A tween inside a
    // sequence plays its loops within its slot; endless ones play once there.
    Self SetLoops(int32_t loops, LoopType loopType = LoopType::Restart) const;
    // Real time rather than game time: goes on at time scale 0 (a panel popping up during a pause).
    Self SetUnscaledTime(bool unscaled = true) const;
    // The tween also dies, silently, when `owner` is destroyed: a mechanism links the motion of its deck to itself
    // so that the completion callback, which reaches back into the mechanism, can never outlive it.
    Self SetLink(const Object& owner) const;
    // Runs once, right after the end value is written. Not called when the tween is killed without completing or
    // stops because its target or a linked object was destroyed.
    Self OnComplete(std::function<void()> callback) const;
    // Runs after every frame's value is written.
    Self OnUpdate(std::function<void()> callback) const;

    // Holds the tween where it is; Play goes on from there. Inside a sequence only the sequence's own pause counts.
    void Pause() const;
    void Play() const;
    // Ends the tween. Without `complete` the value stays where it is and no callback runs; with it the value jumps
    // to where the tween would end (for endless loops: the end value) and the completion callback runs.
    void Kill(bool complete = false) const;

protected:
    friend class TweenSequence;
    friend class Tweens;

    TweenHandle() = default;
    explicit TweenHandle(std::weak_ptr<TweenCore> core) : _core(std::move(core)) {}

    // The live tween, or nullptr.
    std::shared_ptr<TweenCore> Lock() const;
    const Self& self() const { return static_cast<const Self&>(*this); }

    std::weak_ptr<TweenCore> _core;
};

}  // namespace rw
