#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include <BulletCollision/BroadphaseCollision/btBroadphaseProxy.h>

#include "platform/physics/TriggerTracker.h"
#include "platform/physics/bullet/KeyIndex.h"

namespace rw::bullet {

// The query world's candidate pairs, as its broadphase finds them (GridBroadphase), each with its last overlap
// answer, and the pairs that touch. The broadphase lets in only pairs that count for triggers, so every pair here
// is one.
//
// A pair is tested again only when one of its proxies moved since its last test, or when it is new, and only the
// pairs whose answers changed are handed on: a level's mechanisms resting in their volumes cost nothing per step,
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

    // The pairs that started or stopped touching since the last search, in the order they did: those whose
    // proxies moved since then, and the new ones, are tested; the rest keep their answers. A pair that goes while
    // touching (its proxy left, or their boxes parted) has stopped.
    void Touching(std::vector<TriggerTracker::Change>& changes);

private:
    struct Pair {
        btBroadphaseProxy* proxy0 = nullptr;
        btBroadphaseProxy* proxy1 = nullptr;
        Links* links0 = nullptr;
        Links* links1 = nullptr;
        uint64_t key = 0;
        // The creation orders of its colliders, the lower first: how triggers know the pair.
        uint64_t orderA = 0;
        uint64_t orderB = 0;
        bool live = false;
        // Waiting for a test at the next search.
        bool queued = false;
        bool touching = false;
    };

    static uint64_t KeyOf(const btBroadphaseProxy& proxy0, const btBroadphaseProxy& proxy1);
    static void Unlink(Links& links, uint32_t slot);
    void Queue(uint32_t slot);
    void Test(uint32_t slot);
    void Changed(const Pair& pair, bool touching);
    void Remove(uint32_t slot);

    // Slots of pairs; those of removed pairs are reused.
    std::vector<Pair> _pairs;
    std::vector<uint32_t> _free;
    KeyIndex _index;
    std::vector<uint32_t> _queue;
    // Changes since the last search.
    std::vector<TriggerTracker::Change> _changes;
    std::vector<uint32_t> _pruned;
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
