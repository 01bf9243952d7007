#pragma once

#include <functional>

#include "platform/tween/Tween.h"
#include "platform/tween/TweenHandle.h"

namespace rw {

// A handle to a timeline of tweens, callbacks and pauses that plays as one: its own delay, loops, time mode,
// completion and kill. The timeline has no ease of its own; every tween in it keeps its own. A tween placed in a
// sequence is driven by it from then on and starts where its slot begins (its own delay counts inside the slot).
// Build the sequence in the frame it is made: once it has begun, it takes nothing more.
//
// Killing a tween inside the sequence stops that tween alone; the sequence goes on. So does the loss of one
// tween's target. Completion callbacks of the tweens and the callbacks placed in the timeline run when the
// sequence passes them going forward, on every loop; going back (yoyo loops) nothing is called.
class TweenSequence : public TweenHandle<TweenSequence> {
public:
    TweenSequence() = default;

    // At the end of the timeline.
    TweenSequence Append(const Tween& tween) const;
    TweenSequence Append(const TweenSequence& sequence) const;
    // Beside the item appended last: both start together.
    TweenSequence Join(const Tween& tween) const;
    TweenSequence Join(const TweenSequence& sequence) const;
    // At `atSeconds` from the start of the timeline, whatever else is there.
    TweenSequence Insert(float atSeconds, const Tween& tween) const;
    TweenSequence Insert(float atSeconds, const TweenSequence& sequence) const;
    // An empty stretch at the end of the timeline.
    TweenSequence AppendInterval(float seconds) const;
    TweenSequence AppendCallback(std::function<void()> callback) const;
    TweenSequence InsertCallback(float atSeconds, std::function<void()> callback) const;

    // Seconds of one pass of the timeline, delay and loops of the sequence not counted; 0 for an empty handle.
    float Duration() const;

private:
    friend class Tweens;
    explicit TweenSequence(std::weak_ptr<TweenCore> core) : TweenHandle(std::move(core)) {}
};

}  // namespace rw
