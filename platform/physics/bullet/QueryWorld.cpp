/*
 * Keeps colliders in a Bullet collision world used only for queries: changes in touching for pairs
 * that include a trigger, and the nearest hit of a ray. Added objects wait in a batch, and both
 * queries flush it first, so an object added just before a query is seen by it. The filter decides
 * which pairs the grid broadphase keeps as candidates, and rays walk the same grid directly. A
 * collider whose pose changes must be reported through Moved, since neither query refreshes boxes
 * itself.
 */
#include "platform/physics/bullet/QueryWorld.h"

#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>
#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>
#include <BulletCollision/CollisionDispatch/btDefaultCollisionConfiguration.h>

#include "platform/physics/bullet/BulletMath.h"
#include "platform/physics/bullet/CandidatePairs.h"
#include "platform/physics/bullet/ColliderRecord.h"
#include "platform/physics/bullet/CollisionPools.h"
#include "platform/physics/bullet/GridBroadphase.h"
#include "platform/physics/bullet/ProxyBatch.h"

namespace rw::bullet {

namespace {

enum QueryGroup : int {
    StaticSolid = 1 << 0,
    StaticTrigger = 1 << 1,
    BodySolid = 1 << 2,
    BodyTrigger = 1 << 3,
};

// Group and mask together let a pair through only when at least one side is a trigger and at least
// one is on a body.
int GroupOf(bool isTrigger, bool onBody) {
    if (onBody) {
        return isTrigger ? BodyTrigger : BodySolid;
    }
    return isTrigger ? StaticTrigger : StaticSolid;
}

// Both sides must accept each other. A body's solid (4, mask 2|8 = 10) and a static trigger (2,
// mask 4|8 = 12) pair, as 4 & 12 and 2 & 10 are both non-zero; against a static solid (mask 8), 4
// & 8 is 0 and the pair is refused.
int MaskOf(bool isTrigger, bool onBody) {
    if (onBody) {
        return isTrigger ? (StaticSolid | StaticTrigger | BodySolid | BodyTrigger) : (StaticTrigger | BodyTrigger);
    }
    return isTrigger ? (BodySolid | BodyTrigger) : BodyTrigger;
}

// The user pointer must hold the object's ColliderRecord before it can be paired or hit by a ray:
// it is dereferenced unchecked.
const ColliderRecord& RecordOf(const btCollisionObject& object) {
    return *static_cast<const ColliderRecord*>(object.getUserPointer());
}

const btCollisionObject& ObjectOf(const btBroadphaseProxy& proxy) {
    return *static_cast<const btCollisionObject*>(proxy.m_clientObject);
}

}  // namespace

struct QueryWorld::PairFilter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override {
        if ((proxy0->m_collisionFilterGroup & proxy1->m_collisionFilterMask) == 0 ||
            (proxy1->m_collisionFilterGroup & proxy0->m_collisionFilterMask) == 0) {
            return false;
        }
        const ColliderRecord& a = RecordOf(ObjectOf(*proxy0));
        const ColliderRecord& b = RecordOf(ObjectOf(*proxy1));
        // Colliders of one body never pair with each other; two without a body do not count as
        // sharing one.
        return a.body() == nullptr || a.body() != b.body();
    }
};

// Later parts hold plain pointers or references to earlier ones, so the members must be
// constructed in this order and destroyed in reverse.
QueryWorld::QueryWorld()
    : _configuration(MakeCollisionConfiguration()),
      _dispatcher(std::make_unique<btCollisionDispatcher>(_configuration.get())),
      _candidates(std::make_unique<CandidatePairs>()),
      _filter(std::make_unique<PairFilter>()),
      _broadphase(std::make_unique<GridBroadphase>(*_candidates, _filter.get())),
      _world(std::make_unique<btCollisionWorld>(_dispatcher.get(), _broadphase.get(), _configuration.get())),
      _batch(std::make_unique<ProxyBatch>([world = _world.get()](btCollisionObject& proxy, int group, int mask) {
          world->addCollisionObject(&proxy, group, mask);
      })) {
    _world->setForceUpdateAllAabbs(false);
}

// Defaulted here because PairFilter is complete only in this file.
QueryWorld::~QueryWorld() = default;

void QueryWorld::Add(btCollisionObject& proxy, bool isTrigger, bool onBody) {
    proxy.setCollisionFlags(proxy.getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    _batch->Add(proxy, GroupOf(isTrigger, onBody), MaskOf(isTrigger, onBody));
}

// An object still waiting has not entered the world, so dropping its batch entry is enough.
void QueryWorld::Remove(btCollisionObject& proxy) {
    if (!_batch->Forget(proxy)) {
        _world->removeCollisionObject(&proxy);
    }
}

void QueryWorld::Moved(btCollisionObject& proxy) {
    // A turn or small move may leave the fattened box unchanged, so the pairs are marked for
    // retesting whatever the new bounds are.
    if (btBroadphaseProxy* handle = proxy.getBroadphaseHandle()) {
        _broadphase->Moved(*handle);
    }
    // One still waiting takes its bounds from its pose when it goes in.
    if (!_batch->Waiting(proxy)) {
        _world->updateSingleAabb(&proxy);
    }
}

void QueryWorld::TouchingChanges(std::vector<TriggerTracker::Change>& changes) {
    _batch->Flush(ProxyBatch::Order::Shuffled);
    _world->computeOverlappingPairs();
    _candidates->Touching(changes);
}

bool QueryWorld::Raycast(const Vector3& from, const Vector3& to, bool includeTriggers, RayHit& hit) {
    _batch->Flush(ProxyBatch::Order::Shuffled);
    const btVector3 start = ToBullet(from);
    const btVector3 end = ToBullet(to);
    btCollisionWorld::ClosestRayResultCallback closest(start, end);
    const btTransform startPose(btMatrix3x3::getIdentity(), start);
    const btTransform endPose(btMatrix3x3::getIdentity(), end);
    // The grid hands over proxies nearest cells first, so the walk ends at the cell past the closest hit so far.
    _broadphase->CastRay(start, end, [&](btBroadphaseProxy& proxy) {
        const btCollisionObject& object = ObjectOf(proxy);
        // Testing shapes directly bypasses Bullet's group and mask check, so triggers are sorted
        // out here.
        if (includeTriggers || !RecordOf(object).isTrigger()) {
            btCollisionWorld::rayTestSingle(startPose, endPose, const_cast<btCollisionObject*>(&object),
                                            object.getCollisionShape(), object.getWorldTransform(), closest);
        }
        // Starts at 1 and shrinks with each nearer hit: after one at 0.25, cells beyond the first
        // quarter of the segment are skipped.
        return closest.m_closestHitFraction;
    });
    if (!closest.hasHit() || closest.m_collisionObject == nullptr) {
        return false;
    }
    hit.record = const_cast<ColliderRecord*>(&RecordOf(*closest.m_collisionObject));
    hit.point = FromBullet(closest.m_hitPointWorld);
    hit.normal = FromBullet(closest.m_hitNormalWorld).Normalized();
    hit.fraction = closest.m_closestHitFraction;
    return true;
}

}  // namespace rw::bullet
