#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include <BulletCollision/BroadphaseCollision/btBroadphaseProxy.h>

#include "platform/physics/TriggerTracker.h"

namespace rw::bullet {

// The query world's candidate pairs, as its broadphase finds them (GridBroadphase), each with its last overlap
// answer, and the pairs that touch. The broadphase lets in only pairs that count for triggers, so every pair here
// is one.
//
// A pair is tested again only when one of its proxies moved since its last test, or when it is new, and the
// touching pairs are kept from step to step: a level's mechanisms resting in their volumes cost nothing per step,
// and a step costs what moved.
class CandidatePairs {
public:
    // The pairs one proxy is in, kept with the proxy by its broadphase (which must keep it in one place).
    struct Links {
        std::vector<uint32_t> pairs;
    };

    // The proxy's pose changed: its pairs are tested again at the next search.
    void MarkMoved(const Links& links);
    // A pair whose boxes came to overlap; nothing when it is known already.
    void Add(btBroadphaseProxy& proxy0, Links& links0, btBroadphaseProxy& proxy1, Links& links1);
    // Every pair of the proxy whose partner `keep` turns down goes.
    template <class Keep>
    void Prune(const btBroadphaseProxy& proxy, const Links& links, Keep keep);
    // Every pair the proxy is in goes.
    void RemoveAll(Links& links);
    size_t Count() const { return _index.size(); }

    // The pairs whose shapes touch now, in no particular order: those whose proxies moved since the last search,
    // and the new ones, are tested; the rest keep their answers. Valid until the pairs next change. `changed` is
    // false when the list is the very one the last search gave.
    const std::vector<TriggerTracker::Contact>& Touching(bool& changed);

private:
    struct Pair {
        btBroadphaseProxy* proxy0 = nullptr;
        btBroadphaseProxy* proxy1 = nullptr;
        Links* links0 = nullptr;
        Links* links1 = nullptr;
        uint64_t key = 0;
        bool live = false;
        // Waiting for a test at the next search.
        bool queued = false;
        bool touching = false;
        // Where it stands in `_touching` while it touches.
        size_t touchingAt = 0;
    };

    static uint64_t KeyOf(const btBroadphaseProxy& proxy0, const btBroadphaseProxy& proxy1);
    static void Unlink(Links& links, uint32_t slot);
    void Queue(uint32_t slot);
    void Test(uint32_t slot);
    void StopTouching(uint32_t slot);
    void Remove(uint32_t slot);

    // Slots of pairs; those of removed pairs are reused.
    std::vector<Pair> _pairs;
    std::vector<uint32_t> _free;
    std::unordered_map<uint64_t, uint32_t> _index;
    std::vector<uint32_t> _queue;
    // The touching pairs as triggers see them, and the slot of each.
    std::vector<TriggerTracker::Contact> _touching;
    std::vector<uint32_t> _touchingSlots;
    std::vector<uint32_t> _pruned;
    // The touching list changed since the last search.
    bool _changed = false;
};

template <class Keep>
void CandidatePairs::Prune(const btBroadphaseProxy& proxy, const Links& links, Keep keep) {
    _pruned.clear();
    for (const uint32_t slot : links.pairs) {
        const Pair& pair = _pairs[slot];
        if (!keep(pair.proxy0 == &proxy ? *pair.proxy1 : *pair.proxy0)) {
            _pruned.push_back(slot);
        }
    }
    for (const uint32_t slot : _pruned) {
        Remove(slot);
    }
}

}  // namespace rw::bullet
