#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/tween/TweenCore.h"

namespace rw {

// The core of a TweenSequence: a timeline of tweens (and callbacks) that it owns and shows at its own time. One
// pass of the timeline is one loop of the sequence; its duration grows as items are placed.
class SequenceCore final : public TweenCore {
public:
    enum class Placement : int32_t {
        Append = 0,  // at the end of the timeline
        Join = 1,    // where the item appended last starts
        Insert = 2,  // at a given time
    };

    // Takes `item` into the timeline. Refused with an error when this sequence has begun, when the item is in a
    // sequence already, has begun, belongs to another scene or is this sequence.
    void Place(const std::shared_ptr<TweenCore>& item, Placement placement, float atSeconds = 0.0f);
    void PlaceCallback(std::function<void()> callback, Placement placement, float atSeconds = 0.0f);
    void AppendInterval(float seconds);

    int32_t KillTweensOf(const Object& target, bool complete) override;

protected:
    void Begin() override;
    void ShowCycle(int64_t cycle, double secondsIntoCycle, bool cycleForward, bool timelineForward) override;
    void ShowStart() override;
    void OnKilled() override;

private:
    struct Entry {
        double start;
        std::shared_ptr<TweenCore> item;
    };

    bool Accepts(const std::shared_ptr<TweenCore>& item) const;
    void Add(const std::shared_ptr<TweenCore>& item, Placement placement, float atSeconds);
    void UpdateDuration();
    // `ascending`: the timeline's time grows, so items are shown in the order they start.
    void ShowItems(double time, bool ascending, bool runCallbacks);
    void RewindItems();

    std::vector<Entry> _entries;
    double _appendAt = 0.0;
    double _lastAppendStart = 0.0;
    int64_t _pass = -1;
    bool _passForward = true;
};

}  // namespace rw
