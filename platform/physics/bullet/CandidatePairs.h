#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

#include <BulletCollision/BroadphaseCollision/btBroadphaseProxy.h>
#include <BulletCollision/BroadphaseCollision/btOverlappingPairCache.h>

#include "platform/physics/TriggerTracker.h"

class btCollisionObject;

namespace rw::bullet {

class ColliderRecord;

// The query world's pair cache: Bullet's own, plus every pair's last overlap answer and, for each proxy, the pairs
// it is in. The query world's groups and pair filter let in only pairs that count for triggers, so every pair here
// is one.
//
// A pair is tested again only when one of its proxies moved since its last test: a level's mechanisms resting in
// their volumes cost a glance at a list per step, not a contact test and a walk through Bullet's objects and ours.
// A proxy leaving drops its own pairs, where Bullet's cache would scan all of them, once for every proxy of a
// level going away.
class CandidatePairs final : public btHashedOverlappingPairCache {
public:
    // The proxy's pose changed: its pairs are tested again at the next search.
    void MarkMoved(const btCollisionObject& proxy);

    btBroadphasePair* addOverlappingPair(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) override;
    void* removeOverlappingPair(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1,
                                btDispatcher* dispatcher) override;
    void removeOverlappingPairsContainingProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;
    // Pairs here never get collision algorithms (nothing is dispatched), so there is nothing to clean.
    void cleanProxyFromPairs(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;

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
    void Unlink(btBroadphaseProxy* proxy, btBroadphaseProxy* partner);

    std::vector<Pair> _pairs;
    std::unordered_map<uint64_t, size_t> _index;
    std::unordered_map<const btBroadphaseProxy*, std::vector<btBroadphaseProxy*>> _partners;
};

}  // namespace rw::bullet
