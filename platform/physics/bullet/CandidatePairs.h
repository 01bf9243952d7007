#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

#include <BulletCollision/BroadphaseCollision/btBroadphaseProxy.h>

#include "platform/physics/TriggerTracker.h"

class btCollisionObject;

namespace rw::bullet {

class ColliderRecord;

// The query world's candidate pairs, as its broadphase finds them (GridBroadphase), each with its last overlap
// answer, and for each proxy the pairs it is in. The broadphase lets in only pairs that count for triggers, so
// every pair here is one.
//
// A pair is tested again only when one of its proxies moved since its last test: a level's mechanisms resting in
// their volumes cost a glance at a list per step, not a contact test and a walk through Bullet's objects and ours.
class CandidatePairs {
public:
    // The proxy's pose changed: its pairs are tested again at the next search.
    void MarkMoved(const btCollisionObject& proxy);

    // A pair whose boxes came to overlap; nothing when it is known already.
    void Add(btBroadphaseProxy& proxy0, btBroadphaseProxy& proxy1);
    void Remove(const btBroadphaseProxy& proxy0, const btBroadphaseProxy& proxy1);
    // Every pair the proxy is in goes.
    void RemoveProxy(const btBroadphaseProxy& proxy);
    // Appends the proxy's partners to `partners`.
    void CopyPartners(const btBroadphaseProxy& proxy, std::vector<btBroadphaseProxy*>& partners) const;
    size_t Count() const { return _pairs.size(); }

    // The pairs whose shapes touch now, tested where a proxy moved since the last search.
    void Touching(std::vector<TriggerTracker::Contact>& touching);

private:
    struct Pair {
        btCollisionObject* a = nullptr;
        btCollisionObject* b = nullptr;
        uint64_t key = 0;
        // The pair as triggers see it, taken at its last test.
        TriggerTracker::Contact contact;
        bool tested = false;
        bool touching = false;
    };

    static uint64_t KeyOf(const btBroadphaseProxy& proxy0, const btBroadphaseProxy& proxy1);
    void Forget(uint64_t key);
    void Unlink(const btBroadphaseProxy* proxy, const btBroadphaseProxy* partner);

    std::vector<Pair> _pairs;
    std::unordered_map<uint64_t, size_t> _index;
    std::unordered_map<const btBroadphaseProxy*, std::vector<btBroadphaseProxy*>> _partners;
};

}  // namespace rw::bullet
