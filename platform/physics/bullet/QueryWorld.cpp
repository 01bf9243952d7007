#include "platform/physics/bullet/QueryWorld.h"

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>
#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>
#include <BulletCollision/CollisionDispatch/btDefaultCollisionConfiguration.h>

#include "platform/physics/bullet/BulletMath.h"
#include "platform/physics/bullet/CandidatePairs.h"
#include "platform/physics/bullet/ColliderRecord.h"
#include "platform/physics/bullet/CollisionPools.h"
#include "platform/physics/bullet/ProxyBatch.h"

namespace rw::bullet {

namespace {

enum QueryGroup : int {
    StaticSolid = 1 << 0,
    StaticTrigger = 1 << 1,
    BodySolid = 1 << 2,
    BodyTrigger = 1 << 3,
};

int GroupOf(bool isTrigger, bool onBody) {
    if (onBody) {
        return isTrigger ? BodyTrigger : BodySolid;
    }
    return isTrigger ? StaticTrigger : StaticSolid;
}

int MaskOf(bool isTrigger, bool onBody) {
    if (onBody) {
        return isTrigger ? (StaticSolid | StaticTrigger | BodySolid | BodyTrigger) : (StaticTrigger | BodyTrigger);
    }
    return isTrigger ? (BodySolid | BodyTrigger) : BodyTrigger;
}

const ColliderRecord& RecordOf(const btCollisionObject& object) {
    return *static_cast<const ColliderRecord*>(object.getUserPointer());
}

const btCollisionObject& ObjectOf(const btBroadphaseProxy& proxy) {
    return *static_cast<const btCollisionObject*>(proxy.m_clientObject);
}

// Closest hit along the ray, skipping triggers when asked to.
struct ClosestHit : btCollisionWorld::ClosestRayResultCallback {
    ClosestHit(const btVector3& from, const btVector3& to, bool includeTriggers)
        : ClosestRayResultCallback(from, to), includeTriggers(includeTriggers) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return includeTriggers || !RecordOf(ObjectOf(*proxy)).isTrigger();
    }

    bool includeTriggers;
};

}  // namespace

struct QueryWorld::PairFilter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override {
        if ((proxy0->m_collisionFilterGroup & proxy1->m_collisionFilterMask) == 0 ||
            (proxy1->m_collisionFilterGroup & proxy0->m_collisionFilterMask) == 0) {
            return false;
        }
        const ColliderRecord& a = RecordOf(ObjectOf(*proxy0));
        const ColliderRecord& b = RecordOf(ObjectOf(*proxy1));
        return a.body() == nullptr || a.body() != b.body();
    }
};

QueryWorld::QueryWorld()
    : _configuration(MakeCollisionConfiguration()),
      _dispatcher(std::make_unique<btCollisionDispatcher>(_configuration.get())),
      _candidates(std::make_unique<CandidatePairs>()),
      _broadphase(std::make_unique<btDbvtBroadphase>(_candidates.get())),
      _world(std::make_unique<btCollisionWorld>(_dispatcher.get(), _broadphase.get(), _configuration.get())),
      _filter(std::make_unique<PairFilter>()),
      _batch(std::make_unique<ProxyBatch>([world = _world.get()](btCollisionObject& proxy, int group, int mask) {
          world->addCollisionObject(&proxy, group, mask);
      })) {
    _world->getPairCache()->setOverlapFilterCallback(_filter.get());
    _world->setForceUpdateAllAabbs(false);
    // The tree of still proxies is rebuilt a leaf a step, not a hundredth of its leaves: every deck that stops
    // moving rejoins it, and a hundredth of a long level's tree each step cost more than the step's own work.
    static_cast<btDbvtBroadphase&>(*_broadphase).m_fupdates = 0;
}

QueryWorld::~QueryWorld() = default;

void QueryWorld::Add(btCollisionObject& proxy, bool isTrigger, bool onBody) {
    proxy.setCollisionFlags(proxy.getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    _batch->Add(proxy, GroupOf(isTrigger, onBody), MaskOf(isTrigger, onBody));
}

void QueryWorld::Remove(btCollisionObject& proxy) {
    if (!_batch->Forget(proxy)) {
        _world->removeCollisionObject(&proxy);
    }
}

void QueryWorld::Moved(btCollisionObject& proxy) {
    _candidates->MarkMoved(proxy);
    // One still waiting takes its bounds from its pose when it goes in.
    if (!_batch->Waiting(proxy)) {
        _world->updateSingleAabb(&proxy);
    }
}

void QueryWorld::TouchingPairs(std::vector<TriggerTracker::Contact>& touching) {
    touching.clear();
    _batch->Flush(ProxyBatch::Order::Shuffled);
    _world->computeOverlappingPairs();
    _candidates->Touching(touching);
}

bool QueryWorld::Raycast(const Vector3& from, const Vector3& to, bool includeTriggers, RayHit& hit) {
    _batch->Flush(ProxyBatch::Order::Shuffled);
    ClosestHit callback(ToBullet(from), ToBullet(to), includeTriggers);
    _world->rayTest(ToBullet(from), ToBullet(to), callback);
    if (!callback.hasHit() || callback.m_collisionObject == nullptr) {
        return false;
    }
    hit.record = const_cast<ColliderRecord*>(&RecordOf(*callback.m_collisionObject));
    hit.point = FromBullet(callback.m_hitPointWorld);
    hit.normal = FromBullet(callback.m_hitNormalWorld).Normalized();
    hit.fraction = callback.m_closestHitFraction;
    return true;
}

}  // namespace rw::bullet
