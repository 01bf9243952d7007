#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

#include <BulletCollision/BroadphaseCollision/btBroadphaseProxy.h>
#include <BulletCollision/BroadphaseCollision/btOverlappingPairCallback.h>

class btCollisionObject;

namespace rw::bullet {

class ColliderRecord;

// The broadphase pairs that count for triggers, kept in step with Bullet's pair cache (it tells us of every pair
// it adds or drops), each with the answer of its last overlap test. A pair is tested again only when one of its
// proxies moved since: a level's mechanisms resting in their volumes cost a glance per step, not a contact test
// and a walk through Bullet's objects.
class CandidatePairs final : public btOverlappingPairCallback {
public:
    // Moves are stamped with the number of the search they come after.
    static void MarkMoved(btCollisionObject& proxy, uint32_t search);

    btBroadphasePair* addOverlappingPair(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) override;
    void* removeOverlappingPair(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1,
                                btDispatcher* dispatcher) override;
    void removeOverlappingPairsContainingProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;

    // The counting pairs whose shapes touch now, tested where a proxy moved since the last search.
    void Touching(uint32_t search, std::vector<std::pair<ColliderRecord*, ColliderRecord*>>& touching);
    size_t size() const { return _pairs.size(); }

private:
    struct Pair {
        btCollisionObject* a = nullptr;
        btCollisionObject* b = nullptr;
        uint64_t key = 0;
        // The search that last tested it; 0 before its first.
        uint32_t testedAt = 0;
        bool touching = false;
    };

    static uint64_t KeyOf(const btBroadphaseProxy& proxy0, const btBroadphaseProxy& proxy1);

    std::vector<Pair> _pairs;
    std::unordered_map<uint64_t, size_t> _index;
};

}  // namespace rw::bullet
