#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/tween/EaseCurve.h"
#include "platform/tween/TweenOptions.h"

namespace rw {

class SequenceCore;
class TweenSystem;

// The engine's side of one tween or sequence: its timeline (delay, loops, completion), the objects it lives by and
// its callbacks. Each kind of tween derives from it; game code holds Tween and TweenSequence handles instead. The
// TweenSystem of a scene owns the cores of its tweens, a sequence those of the tweens placed in it.
//
// A timeline is rendered from its own time, never stepped by deltas, so a sequence can show its tweens at any
// moment and loops never drift. Start values are read when the delay is over, not when the tween is made, so a
// tween that follows another on the same property starts where the first one ended.
class TweenCore {
public:
    TweenCore() = default;
    virtual ~TweenCore() = default;
    TweenCore(const TweenCore&) = delete;
    TweenCore& operator=(const TweenCore&) = delete;

    // Seconds of one loop. Negative values are reported and taken as 0.
    float duration() const { return _duration; }
    void SetDuration(float seconds);
    float delay() const { return _delay; }
    void SetDelay(float seconds);
    Ease ease() const { return _ease; }
    void SetEase(Ease ease) { _ease = ease; }
    int32_t loops() const { return _loops; }
    LoopType loopType() const { return _loopType; }
    // -1 for endless; 0 and other values below -1 play once.
    void SetLoops(int32_t loops, LoopType loopType);
    bool unscaledTime() const { return _unscaledTime; }
    void SetUnscaledTime(bool unscaled) { _unscaledTime = unscaled; }
    void SetPaused(bool paused) { _paused = paused; }
    void SetOnComplete(std::function<void()> callback) { _onComplete = std::move(callback); }
    void SetOnUpdate(std::function<void()> callback) { _onUpdate = std::move(callback); }

    // The object whose property the tween writes; the tween dies with it. Tweens of free functions have none.
    void SetTarget(const Object& target);
    Object* target() const { return _target.Get(); }
    // One more object the tween dies with.
    void AddLink(const Object& owner);

    TweenSystem* system() const { return _system; }
    void SetSystem(TweenSystem* system) { _system = system; }
    SequenceCore* parent() const { return _parent; }
    void SetParent(SequenceCore* parent) { _parent = parent; }

    // Not completed, killed or stopped by a lost target, and neither is the sequence it is in.
    bool IsAlive() const;
    bool IsPlaying() const;
    bool IsEndless() const { return _loops < 0 && _duration > 0.0f; }
    bool HasBegun() const { return _begun; }
    // Delay plus all loops; an endless tween counts one loop (the length it takes in a sequence).
    double Span() const;

    // Top level: one frame of `seconds` of the tween's own clock.
    void Advance(double seconds);
    // Shows the tween at `time` seconds of its timeline, delay included. `forward` says whether the timeline is
    // being played forward, the only direction in which callbacks run. Inside a sequence a completed tween stays
    // as it is until the sequence rewinds it.
    void Render(double time, bool forward);
    // Back to the start values, ready to play again (a sequence's restart loop).
    void Rewind();
    void Kill(bool complete);
    // Kills this tween, or those inside it, when they are tweens of `target`; returns how many.
    virtual int32_t KillTweensOf(const Object& target, bool complete);

protected:
    // Reads the start values from the target; runs once, when the delay is over.
    virtual void Begin() = 0;
    // Shows loop number `cycle` at `secondsIntoCycle` (0 to duration), mapped forward or backward onto the curve.
    // `timelineForward` is false while the timeline around it plays backward, when no callback may run.
    virtual void ShowCycle(int64_t cycle, double secondsIntoCycle, bool cycleForward, bool timelineForward) = 0;
    // Shows the start values again.
    virtual void ShowStart() = 0;
    virtual void OnKilled() {}

    // Tolerance on times: sums of frame times land a rounding error off whole seconds.
    static constexpr double TimeTolerance = 1e-6;

private:
    bool TargetsAlive() const;
    bool IsCycleForward(int64_t cycle) const { return _loopType == LoopType::Restart || cycle % 2 == 0; }
    int64_t FinalCycle() const;
    void RenderPlaying(double played, bool forward);
    void Complete(int64_t cycle, bool runCallback, bool endsHere);
    void Die();
    void Notify(std::function<void()>& callback);

    float _duration = 0.0f;
    float _delay = 0.0f;
    Ease _ease = Ease::OutQuad;
    int32_t _loops = 1;
    LoopType _loopType = LoopType::Restart;
    bool _unscaledTime = false;
    bool _paused = false;
    std::function<void()> _onComplete;
    std::function<void()> _onUpdate;

    Ref<Object> _target;
    std::vector<Ref<Object>> _links;
    TweenSystem* _system = nullptr;
    SequenceCore* _parent = nullptr;

    double _time = 0.0;
    int64_t _cycle = -1;
    bool _begun = false;
    bool _atStart = false;
    bool _finishedPass = false;
    bool _dead = false;
};

}  // namespace rw
