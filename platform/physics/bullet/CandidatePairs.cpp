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

ColliderRecord& RecordOf(const btCollisionObject& object) {
    return *static_cast<ColliderRecord*>(object.getUserPointer());
}

btCollisionObject& ObjectOf(const btBroadphaseProxy& proxy) {
    return *static_cast<btCollisionObject*>(proxy.m_clientObject);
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

void CandidatePairs::MarkMoved(const btCollisionObject& proxy) {
    const btBroadphaseProxy* handle = proxy.getBroadphaseHandle();
    if (handle == nullptr) {
        return;
    }
    const auto found = _partners.find(handle);
    if (found == _partners.end()) {
        return;
    }
    for (const btBroadphaseProxy* partner : found->second) {
        const auto pair = _index.find(KeyOf(*handle, *partner));
        if (pair != _index.end()) {
            _pairs[pair->second].tested = false;
        }
    }
}

uint64_t CandidatePairs::KeyOf(const btBroadphaseProxy& proxy0, const btBroadphaseProxy& proxy1) {
    const auto first = static_cast<uint32_t>(std::min(proxy0.m_uniqueId, proxy1.m_uniqueId));
    const auto second = static_cast<uint32_t>(std::max(proxy0.m_uniqueId, proxy1.m_uniqueId));
    return (static_cast<uint64_t>(first) << 32U) | second;
}

void CandidatePairs::Add(btBroadphaseProxy& proxy0, btBroadphaseProxy& proxy1) {
    const uint64_t key = KeyOf(proxy0, proxy1);
    if (!_index.emplace(key, _pairs.size()).second) {
        return;
    }
    _pairs.push_back(Pair{&ObjectOf(proxy0), &ObjectOf(proxy1), key, {}, false, false});
    _partners[&proxy0].push_back(&proxy1);
    _partners[&proxy1].push_back(&proxy0);
}

void CandidatePairs::Remove(const btBroadphaseProxy& proxy0, const btBroadphaseProxy& proxy1) {
    const uint64_t key = KeyOf(proxy0, proxy1);
    if (_index.contains(key)) {
        Forget(key);
        Unlink(&proxy0, &proxy1);
        Unlink(&proxy1, &proxy0);
    }
}

void CandidatePairs::RemoveProxy(const btBroadphaseProxy& proxy) {
    const auto found = _partners.find(&proxy);
    if (found == _partners.end()) {
        return;
    }
    const std::vector<btBroadphaseProxy*> partners = std::move(found->second);
    _partners.erase(found);
    for (const btBroadphaseProxy* partner : partners) {
        Forget(KeyOf(proxy, *partner));
        Unlink(partner, &proxy);
    }
}

void CandidatePairs::CopyPartners(const btBroadphaseProxy& proxy, std::vector<btBroadphaseProxy*>& partners) const {
    const auto found = _partners.find(&proxy);
    if (found != _partners.end()) {
        partners.insert(partners.end(), found->second.begin(), found->second.end());
    }
}

void CandidatePairs::Forget(uint64_t key) {
    const auto found = _index.find(key);
    if (found == _index.end()) {
        return;
    }
    const size_t at = found->second;
    _index.erase(found);
    if (at + 1 != _pairs.size()) {
        _pairs[at] = _pairs.back();
        _index[_pairs[at].key] = at;
    }
    _pairs.pop_back();
}

void CandidatePairs::Unlink(const btBroadphaseProxy* proxy, const btBroadphaseProxy* partner) {
    const auto found = _partners.find(proxy);
    if (found == _partners.end()) {
        return;
    }
    std::vector<btBroadphaseProxy*>& partners = found->second;
    const auto at = std::find(partners.begin(), partners.end(), partner);
    if (at != partners.end()) {
        *at = partners.back();
        partners.pop_back();
    }
    if (partners.empty()) {
        _partners.erase(found);
    }
}

void CandidatePairs::Touching(std::vector<TriggerTracker::Contact>& touching) {
    for (Pair& pair : _pairs) {
        if (!pair.tested) {
            pair.touching = ShapeOverlap::Touching(*pair.a->getCollisionShape(), pair.a->getWorldTransform(),
                                                   *pair.b->getCollisionShape(), pair.b->getWorldTransform());
            pair.contact = ContactOf(RecordOf(*pair.a), RecordOf(*pair.b));
            pair.tested = true;
        }
        if (pair.touching) {
            touching.push_back(pair.contact);
        }
    }
}

}  // namespace rw::bullet
