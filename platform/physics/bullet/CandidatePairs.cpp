#include "platform/physics/bullet/CandidatePairs.h"

#include <algorithm>

#include <BulletCollision/BroadphaseCollision/btBroadphaseProxy.h>
#include <BulletCollision/CollisionDispatch/btCollisionObject.h>

#include "platform/physics/bullet/ColliderRecord.h"
#include "platform/physics/bullet/ShapeOverlap.h"

namespace rw::bullet {

namespace {

ColliderRecord& RecordOf(const btCollisionObject& object) {
    return *static_cast<ColliderRecord*>(object.getUserPointer());
}

btCollisionObject& ObjectOf(const btBroadphaseProxy& proxy) {
    return *static_cast<btCollisionObject*>(proxy.m_clientObject);
}

// The trigger rule itself. The query world's groups and pair filter already keep pairs that fail it out of the
// pair cache; asking again here costs nothing and keeps the whole rule readable in one place.
bool PairCounts(const ColliderRecord& a, const ColliderRecord& b) {
    if (!a.isTrigger() && !b.isTrigger()) {
        return false;
    }
    if (a.body() == nullptr && b.body() == nullptr) {
        return false;
    }
    return a.body() != b.body();
}

// The search after which the proxy last moved; -1 (Bullet's default user index) before any.
int64_t MovedAfter(const btCollisionObject& proxy) {
    return proxy.getUserIndex();
}

}  // namespace

void CandidatePairs::MarkMoved(btCollisionObject& proxy, uint32_t search) {
    proxy.setUserIndex(static_cast<int>(search));
}

uint64_t CandidatePairs::KeyOf(const btBroadphaseProxy& proxy0, const btBroadphaseProxy& proxy1) {
    const auto first = static_cast<uint32_t>(std::min(proxy0.m_uniqueId, proxy1.m_uniqueId));
    const auto second = static_cast<uint32_t>(std::max(proxy0.m_uniqueId, proxy1.m_uniqueId));
    return (static_cast<uint64_t>(first) << 32U) | second;
}

btBroadphasePair* CandidatePairs::addOverlappingPair(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) {
    btCollisionObject& a = ObjectOf(*proxy0);
    btCollisionObject& b = ObjectOf(*proxy1);
    if (!PairCounts(RecordOf(a), RecordOf(b))) {
        return nullptr;
    }
    const uint64_t key = KeyOf(*proxy0, *proxy1);
    if (_index.emplace(key, _pairs.size()).second) {
        _pairs.push_back(Pair{&a, &b, key, 0, false});
    }
    return nullptr;
}

void* CandidatePairs::removeOverlappingPair(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1,
                                            btDispatcher* /*dispatcher*/) {
    const auto found = _index.find(KeyOf(*proxy0, *proxy1));
    if (found == _index.end()) {
        return nullptr;
    }
    const size_t at = found->second;
    _index.erase(found);
    if (at + 1 != _pairs.size()) {
        _pairs[at] = _pairs.back();
        _index[_pairs[at].key] = at;
    }
    _pairs.pop_back();
    return nullptr;
}

void CandidatePairs::removeOverlappingPairsContainingProxy(btBroadphaseProxy* /*proxy*/, btDispatcher* /*dispatcher*/) {
    // Bullet's pair cache drops such pairs one by one through removeOverlappingPair.
}

void CandidatePairs::Touching(uint32_t search, std::vector<std::pair<ColliderRecord*, ColliderRecord*>>& touching) {
    for (Pair& pair : _pairs) {
        const bool known = pair.testedAt != 0 && MovedAfter(*pair.a) < static_cast<int64_t>(pair.testedAt) &&
                           MovedAfter(*pair.b) < static_cast<int64_t>(pair.testedAt);
        if (!known) {
            pair.touching = ShapeOverlap::Touching(*pair.a->getCollisionShape(), pair.a->getWorldTransform(),
                                                   *pair.b->getCollisionShape(), pair.b->getWorldTransform());
            pair.testedAt = search;
        }
        if (pair.touching) {
            touching.emplace_back(&RecordOf(*pair.a), &RecordOf(*pair.b));
        }
    }
}

}  // namespace rw::bullet
