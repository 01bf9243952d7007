#include "platform/tween/SequenceCore.h"

#include <algorithm>

#include "platform/core/Log.h"

namespace rw {

namespace {
// A callback placed in a timeline: an item of no length whose completion is the callback.
class CallbackItem final : public TweenCore {
protected:
    void Begin() override {}
    void ShowCycle(int64_t, double, bool, bool) override {}
    void ShowStart() override {}
};
}  // namespace

bool SequenceCore::Accepts(const std::shared_ptr<TweenCore>& item) const {
    // An empty or finished handle was either reported where it was made or is simply over: nothing to say.
    if (!item || !item->IsAlive()) {
        return false;
    }
    if (HasBegun()) {
        Log::Error("TweenSequence: the sequence has started; build it in the frame it is made.");
        return false;
    }
    if (item.get() == this) {
        Log::Error("TweenSequence: a sequence cannot hold itself.");
        return false;
    }
    if (item->parent() != nullptr) {
        Log::Error("TweenSequence: the tween is in a sequence already.");
        return false;
    }
    if (item->HasBegun()) {
        Log::Error("TweenSequence: the tween has started; place tweens in the frame they are made.");
        return false;
    }
    if (item->system() != system()) {
        Log::Error("TweenSequence: the tween belongs to another scene.");
        return false;
    }
    return true;
}

void SequenceCore::Place(const std::shared_ptr<TweenCore>& item, Placement placement, float atSeconds) {
    if (!Accepts(item)) {
        return;
    }
    if (item->IsEndless()) {
        Log::Error("TweenSequence: a tween with endless loops plays once inside a sequence.");
        item->SetLoops(1, item->loopType());
    }
    Add(item, placement, atSeconds);
}

void SequenceCore::PlaceCallback(std::function<void()> callback, Placement placement, float atSeconds) {
    auto item = std::make_shared<CallbackItem>();
    item->SetSystem(system());
    item->SetOnComplete(std::move(callback));
    if (!Accepts(item)) {
        return;
    }
    Add(item, placement, atSeconds);
}

void SequenceCore::Add(const std::shared_ptr<TweenCore>& item, Placement placement, float atSeconds) {
    if (!(atSeconds >= 0.0f)) {
        Log::Error("TweenSequence: an item cannot be placed before the start; it goes at 0 s.");
        atSeconds = 0.0f;
    }
    double start = _appendAt;
    if (placement == Placement::Join) {
        start = _lastAppendStart;
    } else if (placement == Placement::Insert) {
        start = atSeconds;
    }
    item->SetParent(this);
    _entries.push_back({start, item});
    if (placement == Placement::Append) {
        _lastAppendStart = start;
    }
    _appendAt = std::max(_appendAt, start + item->Span());
    UpdateDuration();
}

void SequenceCore::AppendInterval(float seconds) {
    if (HasBegun()) {
        Log::Error("TweenSequence: the sequence has started; build it in the frame it is made.");
        return;
    }
    if (!(seconds >= 0.0f)) {
        Log::Error("TweenSequence: an interval cannot be negative; it was left out.");
        return;
    }
    _appendAt += seconds;
    UpdateDuration();
}

void SequenceCore::UpdateDuration() {
    double end = _appendAt;
    for (const Entry& entry : _entries) {
        end = std::max(end, entry.start + entry.item->Span());
    }
    SetDuration(static_cast<float>(end));
}

int32_t SequenceCore::KillTweensOf(const Object& target, bool complete) {
    int32_t killed = TweenCore::KillTweensOf(target, complete);
    for (const Entry& entry : _entries) {
        killed += entry.item->KillTweensOf(target, complete);
    }
    return killed;
}

void SequenceCore::Begin() {
    // Items are shown in the order they start, so that callbacks run in timeline order and a later tween of the
    // same property wins over an earlier one.
    std::stable_sort(_entries.begin(), _entries.end(),
                     [](const Entry& a, const Entry& b) { return a.start < b.start; });
    UpdateDuration();
}

void SequenceCore::ShowCycle(int64_t cycle, double secondsIntoCycle, bool cycleForward, bool timelineForward) {
    // Each pass crossed since the last frame is played to its end first, so no callback is skipped.
    while (_pass < cycle) {
        if (_pass >= 0) {
            ShowItems(_passForward ? duration() : 0.0, _passForward, timelineForward && _passForward);
        }
        ++_pass;
        _passForward = loopType() == LoopType::Restart || _pass % 2 == 0;
        if (_pass > 0 && loopType() == LoopType::Restart) {
            RewindItems();
        }
    }
    // Played backward inside an outer sequence: back through each pass to its beginning, silently.
    while (_pass > cycle) {
        ShowItems(_passForward ? 0.0 : duration(), !_passForward, false);
        --_pass;
        _passForward = loopType() == LoopType::Restart || _pass % 2 == 0;
        if (loopType() == LoopType::Restart) {
            ShowItems(duration(), true, false);
        }
    }
    const double time = cycleForward ? secondsIntoCycle : duration() - secondsIntoCycle;
    ShowItems(time, cycleForward == timelineForward, timelineForward && cycleForward);
}

void SequenceCore::ShowItems(double time, bool ascending, bool runCallbacks) {
    if (ascending) {
        for (size_t i = 0; i < _entries.size(); ++i) {
            _entries[i].item->Render(time - _entries[i].start, runCallbacks);
        }
        return;
    }
    for (size_t i = _entries.size(); i > 0; --i) {
        _entries[i - 1].item->Render(time - _entries[i - 1].start, runCallbacks);
    }
}

void SequenceCore::RewindItems() {
    // Latest first, so that where several items share a property the earliest one's start value is left.
    for (size_t i = _entries.size(); i > 0; --i) {
        _entries[i - 1].item->Rewind();
    }
}

void SequenceCore::ShowStart() {
    RewindItems();
    _pass = -1;
}

void SequenceCore::OnKilled() {
    for (const Entry& entry : _entries) {
        entry.item->Kill(false);
    }
}

}  // namespace rw
