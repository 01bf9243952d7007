/*
 * Maps a clock onto delay, loops and completion, and leaves the showing of values to the virtual
 * ShowCycle and ShowStart. A top-level tween is driven by Advance, which adds up time and calls
 * Render; an item of a sequence gets its Render and Rewind calls from the sequence. Begin runs
 * ahead of the first ShowCycle, and both running out of time and Kill with completion end in
 * Complete.
 */
#include "platform/tween/TweenCore.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>

#include "platform/core/Log.h"
#include "platform/tween/SequenceCore.h"

namespace rw {

namespace {
std::string Seconds(float seconds) {
    std::ostringstream text;
    text << seconds;
    return text.str();
}

void ReportThrow() {
    Log::Error("Tween: a callback or property accessor threw; the tween was stopped.");
}
}  // namespace

void TweenCore::SetDuration(float seconds) {
    // Written as a negated comparison so that NaN, which fails every ordering test, is also turned
    // into 0.
    if (!(seconds >= 0.0f)) {
        Log::Error("Tween: a duration of " + Seconds(seconds) + " s is not a length of time; the tween takes 0 s.");
        seconds = 0.0f;
    }
    _duration = seconds;
}

void TweenCore::SetDelay(float seconds) {
    if (!(seconds >= 0.0f)) {
        Log::Error("Tween: a delay of " + Seconds(seconds) + " s is not a length of time; the tween starts at once.");
        seconds = 0.0f;
    }
    _delay = seconds;
}

void TweenCore::SetLoops(int32_t loops, LoopType loopType) {
    if (loops == 0 || loops < -1) {
        Log::Error("Tween: " + std::to_string(loops) +
                   " loops is not a loop count; the tween plays once (-1 loops "
                   "forever).");
        loops = 1;
    }
    _loops = loops;
    _loopType = loopType;
}

void TweenCore::SetTarget(const Object& target) {
    _target = Ref<Object>(const_cast<Object*>(&target));
}

void TweenCore::AddLink(const Object& owner) {
    _links.emplace_back(const_cast<Object*>(&owner));
}

bool TweenCore::IsAlive() const {
    if (_dead) {
        return false;
    }
    return _parent == nullptr || static_cast<const TweenCore*>(_parent)->IsAlive();
}

bool TweenCore::IsPlaying() const {
    if (_parent != nullptr) {
        return IsAlive() && static_cast<const TweenCore*>(_parent)->IsPlaying();
    }
    return IsAlive() && !_paused;
}

// A delay of 0.5, a duration of 2 and 3 loops give 6.5; with endless loops (-1) the same tween
// gives 2.5.
double TweenCore::Span() const {
    const int32_t loops = _loops < 1 ? 1 : _loops;
    return static_cast<double>(_delay) + static_cast<double>(loops) * _duration;
}

bool TweenCore::TargetsAlive() const {
    if (!_target.IsUnset() && !_target) {
        return false;
    }
    return std::all_of(_links.begin(), _links.end(), [](const Ref<Object>& link) { return static_cast<bool>(link); });
}

// Picks the loop whose end is shown on completion. An endless tween that alternates completes on a
// forward loop, so that it rests at its end value: killed in loop 3, which runs backward, it
// finishes as loop 4.
int64_t TweenCore::FinalCycle() const {
    if (!IsEndless()) {
        return _duration <= 0.0f ? 0 : _loops - 1;
    }
    if (_cycle < 0) {
        return 0;
    }
    return IsCycleForward(_cycle) ? _cycle : _cycle + 1;
}

void TweenCore::Advance(double seconds) {
    if (!IsAlive() || _paused) {
        return;
    }
    _time += seconds;
    // Items of a sequence are rendered inside this call too, so a throw while one of them is shown
    // stops the whole sequence.
    try {
        Render(_time, true);
    } catch (...) {
        ReportThrow();
        Die();
    }
}

void TweenCore::Render(double time, bool forward) {
    if (!IsAlive()) {
        return;
    }
    if (!TargetsAlive()) {
        Die();
        return;
    }
    if (time + TimeTolerance < _delay) {
        // Only a sequence going back or starting a new loop brings a begun tween here.
        if (_begun && !_atStart) {
            ShowStart();
            _atStart = true;
        }
        _finishedPass = false;
        return;
    }
    if (!_begun) {
        _begun = true;
        Begin();
    }
    const double played = time - _delay;
    if (!IsEndless()) {
        const double length = _duration <= 0.0f ? 0.0 : static_cast<double>(_loops) * _duration;
        if (played + TimeTolerance >= length) {
            // A sequence goes on rendering an item past its end; the flag keeps it from completing
            // again and writing over later items.
            if (!_finishedPass) {
                Complete(FinalCycle(), forward, _parent == nullptr);
            }
            return;
        }
    }
    RenderPlaying(played, forward);
}

void TweenCore::RenderPlaying(double played, bool forward) {
    const double length = _duration;
    // The length is above 0 here, since Render completes zero-length tweens itself. With loops of
    // 0.5 s, 1.2 s played is loop 2 at 0.2 s. Just short of a boundary the tolerance picks the
    // next loop, and the clamp turns the tiny negative remainder into 0.
    const auto cycle = std::max<int64_t>(0, static_cast<int64_t>(std::floor((played + TimeTolerance) / length)));
    const double into = std::clamp(played - static_cast<double>(cycle) * length, 0.0, length);
    _finishedPass = false;
    _atStart = false;
    _cycle = cycle;
    const bool cycleForward = IsCycleForward(cycle);
    ShowCycle(cycle, into, cycleForward, forward);
    Notify(_onUpdate);
}

void TweenCore::Complete(int64_t cycle, bool runCallback, bool endsHere) {
    _finishedPass = true;
    _atStart = false;
    _cycle = cycle;
    const bool cycleForward = IsCycleForward(cycle);
    ShowCycle(cycle, _duration, cycleForward, runCallback);
    // Dead before the callbacks run, so a handle to this tween already reads inactive inside them.
    if (endsHere) {
        Die();
    }
    Notify(_onUpdate);
    if (runCallback) {
        Notify(_onComplete);
    }
}

void TweenCore::Rewind() {
    if (!IsAlive()) {
        return;
    }
    if (!TargetsAlive()) {
        Die();
        return;
    }
    // The begun flag stays set, so a replay uses the start values read the first time.
    if (_begun && !_atStart) {
        ShowStart();
        _atStart = true;
    }
    _finishedPass = false;
    _cycle = -1;
}

void TweenCore::Kill(bool complete) {
    if (!IsAlive()) {
        return;
    }
    // A finished pass already shows its end; completing it again would repeat the callbacks.
    if (!complete || _finishedPass || !TargetsAlive()) {
        Die();
        return;
    }
    try {
        if (!_begun) {
            _begun = true;
            Begin();
        }
        Complete(FinalCycle(), true, true);
    } catch (...) {
        ReportThrow();
        Die();
    }
}

int32_t TweenCore::KillTweensOf(const Object& target, bool complete) {
    if (!IsAlive() || _target.Get() != &target) {
        return 0;
    }
    Kill(complete);
    return 1;
}

void TweenCore::Die() {
    if (_dead) {
        return;
    }
    // Set before OnKilled, so a Kill that comes back from there finds the tween dead and returns.
    _dead = true;
    OnKilled();
}

void TweenCore::Notify(std::function<void()>& callback) {
    if (!callback) {
        return;
    }
    // Moved out while it runs: the callback may set a new one through a handle without destroying itself.
    std::function<void()> running = std::move(callback);
    callback = nullptr;
    running();
    // Put back only if the callback set no replacement; one that throws is not put back.
    if (!callback) {
        callback = std::move(running);
    }
}

}  // namespace rw
