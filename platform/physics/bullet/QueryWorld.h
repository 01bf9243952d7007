#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/math/Vector3.h"
#include "platform/physics/TriggerTracker.h"

class btCollisionDispatcher;
class btCollisionObject;
class btCollisionWorld;
class btDefaultCollisionConfiguration;

namespace rw::bullet {

class CandidatePairs;
class ColliderRecord;
class GridBroadphase;
class ProxyBatch;

// A Bullet collision world holding one proxy per enabled collider, each at its collider's present pose: the place
// for trigger contacts and raycasts. It never simulates anything.
//
// Groups and masks are explicit, so the broadphase only pairs what can make a trigger callback: a static trigger
// meets colliders of rigid bodies, a static solid collider meets triggers of rigid bodies, colliders of rigid
// bodies meet each other when one is a trigger. Static against static never pairs, however many volumes a level
// has. Pairs of one body's own colliders are filtered out as well.
class QueryWorld {
public:
    struct RayHit {
        ColliderRecord* record = nullptr;
        Vector3 point;
        Vector3 normal;
        float fraction = 1.0f;
    };

    QueryWorld();
    ~QueryWorld();
    QueryWorld(const QueryWorld&) = delete;
    QueryWorld& operator=(const QueryWorld&) = delete;

    // The proxy's user pointer must be its ColliderRecord. It joins the broadphase at the next pair search or
    // raycast, at the pose it has then.
    void Add(btCollisionObject& proxy, bool isTrigger, bool onBody);
    void Remove(btCollisionObject& proxy);
    // The proxy's pose changed: its bounds follow.
    void Moved(btCollisionObject& proxy);

    // The pairs that count for triggers and started or stopped touching (see ShapeOverlap) since the last call, at
    // the present poses; a pair is tested afresh whenever one of its proxies moved.
    void TouchingChanges(std::vector<TriggerTracker::Change>& changes);
    bool Raycast(const Vector3& from, const Vector3& to, bool includeTriggers, RayHit& hit);

private:
    struct PairFilter;

    std::unique_ptr<btDefaultCollisionConfiguration> _configuration;
    std::unique_ptr<btCollisionDispatcher> _dispatcher;
    // The broadphase's pairs, with their last answers, and its filter: they outlive the broadphase and the world.
    std::unique_ptr<CandidatePairs> _candidates;
    std::unique_ptr<PairFilter> _filter;
    std::unique_ptr<GridBroadphase> _broadphase;
    std::unique_ptr<btCollisionWorld> _world;
    // Proxies enter the broadphase in batches, at the next pair search or raycast.
    std::unique_ptr<ProxyBatch> _batch;
};

}  // namespace rw::bullet
