/*
 * Keeps broadphase pairs in reusable slots and turns overlap tests into a list of starts and
 * stops. New and moved pairs put their slot on a queue; the search works that queue off, tests
 * each queued live pair once and hands over what changed since the search before. A touching pair
 * that is removed records its stop at once, without a test. Link lists and the queue hold slot
 * numbers rather than pointers, since the pair storage can move when it grows.
 */
#include "platform/physics/bullet/CandidatePairs.h"

#include <algorithm>

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>

#include "platform/core/Component.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/bullet/BodyRecord.h"
#include "platform/physics/bullet/ColliderRecord.h"
#include "platform/physics/bullet/ShapeOverlap.h"

namespace rw::bullet {

namespace {

const btCollisionObject& ObjectOf(const btBroadphaseProxy& proxy) {
    return *static_cast<const btCollisionObject*>(proxy.m_clientObject);
}

const ColliderRecord& RecordOf(const btCollisionObject& object) {
    // The cast is unchecked: the object's user pointer must be a ColliderRecord. A BodyRecord puts
    // itself in its own rigid body's user pointer, so such a body must not come in here.
    return *static_cast<const ColliderRecord*>(object.getUserPointer());
}

// The proxies' boxes (their shapes' bounds at their present poses) overlap.
bool BoundsOverlap(const btBroadphaseProxy& a, const btBroadphaseProxy& b) {
    return a.m_aabbMin.x() <= b.m_aabbMax.x() && b.m_aabbMin.x() <= a.m_aabbMax.x() &&
           a.m_aabbMin.y() <= b.m_aabbMax.y() && b.m_aabbMin.y() <= a.m_aabbMax.y() &&
           a.m_aabbMin.z() <= b.m_aabbMax.z() && b.m_aabbMin.z() <= a.m_aabbMax.z();
}

TriggerTracker::Contact ContactOf(const ColliderRecord& a, const ColliderRecord& b) {
    TriggerTracker::Contact contact;
    contact.a = &a.collider();
    contact.b = &b.collider();
    contact.bodyA = a.body() != nullptr ? &a.body()->component().gameObject() : nullptr;
    contact.bodyB = b.body() != nullptr ? &b.body()->component().gameObject() : nullptr;
    return contact;
}

}  // namespace

// The lower id fills the upper 32 bits, so the order of the proxies does not matter: ids 7 and 3
// give 0x0000000300000007 either way.
uint64_t CandidatePairs::KeyOf(const btBroadphaseProxy& proxy0, const btBroadphaseProxy& proxy1) {
    const auto first = static_cast<uint32_t>(std::min(proxy0.m_uniqueId, proxy1.m_uniqueId));
    const auto second = static_cast<uint32_t>(std::max(proxy0.m_uniqueId, proxy1.m_uniqueId));
    return (static_cast<uint64_t>(first) << 32U) | second;
}

void CandidatePairs::MarkMoved(const Links& links) {
    for (const uint32_t slot : links.pairs) {
        Queue(slot);
    }
}

void CandidatePairs::Queue(uint32_t slot) {
    Pair& pair = _pairs[slot];
    if (!pair.queued) {
        pair.queued = true;
        _queue.push_back(slot);
    }
}

void CandidatePairs::Add(btBroadphaseProxy& proxy0, Links& links0, btBroadphaseProxy& proxy1, Links& links1) {
    const uint64_t key = KeyOf(proxy0, proxy1);
    // The free slot is only looked at here and taken once the insert succeeds, so a known pair
    // leaves the free list as it was.
    const uint32_t slot = _free.empty() ? static_cast<uint32_t>(_pairs.size()) : _free.back();
    if (!_index.Insert(key, slot).second) {
        return;
    }
    if (_free.empty()) {
        _pairs.emplace_back();
    } else {
        _free.pop_back();
    }
    Pair& pair = _pairs[slot];
    const uint64_t order0 = RecordOf(ObjectOf(proxy0)).order();
    const uint64_t order1 = RecordOf(ObjectOf(proxy1)).order();
    // A new pair starts as not touching, so a first test that finds contact reports a start.
    pair = Pair{&proxy0, &proxy1, &links0, &links1, key, std::min(order0, order1), std::max(order0, order1),
                true,    false,   false};
    links0.pairs.push_back(slot);
    links1.pairs.push_back(slot);
    Queue(slot);
}

void CandidatePairs::Unlink(Links& links, uint32_t slot) {
    const auto at = std::find(links.pairs.begin(), links.pairs.end(), slot);
    // The last entry fills the gap, which changes the list's order; a loop over the same list must
    // not remove as it goes.
    if (at != links.pairs.end()) {
        *at = links.pairs.back();
        links.pairs.pop_back();
    }
}

void CandidatePairs::Remove(uint32_t slot) {
    Pair& pair = _pairs[slot];
    if (!pair.live) {
        return;
    }
    if (pair.touching) {
        Changed(pair, false);
    }
    Unlink(*pair.links0, slot);
    Unlink(*pair.links1, slot);
    _index.Erase(pair.key);
    pair.live = false;
    // The slot may still stand in the queue; the cleared flag makes the search pass over it unless
    // a new pair takes the slot.
    pair.queued = false;
    _free.push_back(slot);
}

void CandidatePairs::RemoveAll(Links& links) {
    // Removing unlinks from this list too, so it is worked off from its end.
    while (!links.pairs.empty()) {
        Remove(links.pairs.back());
    }
}

void CandidatePairs::Changed(const Pair& pair, bool touching) {
    TriggerTracker::Change change;
    // A stop carries only the keys, so no collider record is read for it.
    if (touching) {
        change.contact = ContactOf(RecordOf(ObjectOf(*pair.proxy0)), RecordOf(ObjectOf(*pair.proxy1)));
    }
    // The keys run lower first while the contact keeps the proxies' order, so `contact.a` need not
    // be the collider of `keyA`.
    change.keyA = pair.orderA;
    change.keyB = pair.orderB;
    change.touching = touching;
    _changes.push_back(change);
}

void CandidatePairs::Test(uint32_t slot) {
    Pair& pair = _pairs[slot];
    const btCollisionObject& a = ObjectOf(*pair.proxy0);
    const btCollisionObject& b = ObjectOf(*pair.proxy1);
    // Most pairs are pairs of fattened boxes only; shapes whose own bounds lie apart cannot touch.
    const bool touching = BoundsOverlap(*pair.proxy0, *pair.proxy1) &&
                          ShapeOverlap::Touching(*a.getCollisionShape(), a.getWorldTransform(), *b.getCollisionShape(),
                                                 b.getWorldTransform());
    if (touching != pair.touching) {
        pair.touching = touching;
        Changed(pair, touching);
    }
}

void CandidatePairs::Touching(std::vector<TriggerTracker::Change>& changes) {
    for (const uint32_t slot : _queue) {
        Pair& pair = _pairs[slot];
        // A slot can be queued twice when its pair went and a new one took it.
        if (!pair.live || !pair.queued) {
            continue;
        }
        pair.queued = false;
        Test(slot);
    }
    _queue.clear();
    changes.clear();
    // The swap leaves the caller's emptied buffer here for the next changes, so its room is
    // reused.
    changes.swap(_changes);
}

}  // namespace rw::bullet
