#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include <BulletCollision/BroadphaseCollision/btBroadphaseInterface.h>
#include <BulletCollision/BroadphaseCollision/btOverlappingPairCache.h>

#include "platform/physics/bullet/CandidatePairs.h"

namespace rw::bullet {

// The query world's broadphase: proxies in uniform cells of a hashed grid, each under a box a little larger than
// its own, so that moving a proxy costs the same however long the level is.
//
// Bullet's trees grew with the level: every collider that moved went through a tree as deep as the road was long
// (a colour press moves every mechanism of that colour along the whole road), and the tree was collided with
// itself each step. Here a proxy that moves within its fattened box costs a comparison; one that leaves it takes a
// new fattened box, changes the few cells it covers, and is paired again with what shares them at the next pair
// search. A proxy covering too many cells (a huge ground, a box gone astray) is kept on a short list of its own
// that every pair search and ray looks at.
//
// Pairs are kept in CandidatePairs: those whose fattened boxes overlap and that the filter lets in. A pair stays
// while their fattened boxes overlap, so it may be a pair of shapes that do not touch; the caller tests the shapes.
class GridBroadphase final : public btBroadphaseInterface {
public:
    // Cells are this many metres a side: a road piece covers a few, a car one or two.
    static constexpr float CellSize = 8.0f;
    // A proxy's box is grown by this much on every side, so the car and a turning bridge leave it every few steps
    // rather than every step.
    static constexpr float FatMargin = 1.0f;
    // Proxies covering more cells than this go on the list of large ones.
    static constexpr int64_t MaxCellsPerProxy = 64;

    // The ray's visitor gets each proxy whose box the segment crosses, once, and answers with the fraction of the
    // segment (0 at its start, 1 at its end) beyond which it wants no more proxies. It must not add, move or remove
    // proxies.
    using RayVisit = std::function<float(btBroadphaseProxy& proxy)>;

    // `pairs` and `filter` (nullptr: Bullet's group and mask test alone) outlive the broadphase.
    GridBroadphase(CandidatePairs& pairs, const btOverlapFilterCallback* filter);
    ~GridBroadphase() override;
    GridBroadphase(const GridBroadphase&) = delete;
    GridBroadphase& operator=(const GridBroadphase&) = delete;

    btBroadphaseProxy* createProxy(const btVector3& aabbMin, const btVector3& aabbMax, int shapeType, void* userPtr,
                                   int collisionFilterGroup, int collisionFilterMask,
                                   btDispatcher* dispatcher) override;
    void destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;
    void setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax,
                 btDispatcher* dispatcher) override;
    void getAabb(btBroadphaseProxy* proxy, btVector3& aabbMin, btVector3& aabbMax) const override;
    void rayTest(const btVector3& rayFrom, const btVector3& rayTo, btBroadphaseRayCallback& rayCallback,
                 const btVector3& aabbMin = btVector3(0, 0, 0), const btVector3& aabbMax = btVector3(0, 0, 0)) override;
    void aabbTest(const btVector3& aabbMin, const btVector3& aabbMax, btBroadphaseAabbCallback& callback) override;
    // Brings the pairs of every proxy that came, or left its fattened box, since the last search up to date.
    void calculateOverlappingPairs(btDispatcher* dispatcher) override;
    // Pairs are not kept in a Bullet pair cache: this one is always empty.
    btOverlappingPairCache* getOverlappingPairCache() override { return &_noPairs; }
    const btOverlappingPairCache* getOverlappingPairCache() const override { return &_noPairs; }
    void getBroadphaseAabb(btVector3& aabbMin, btVector3& aabbMax) const override;
    void printStats() override {}

    // The proxy's pose changed (its box follows with setAabb): its pairs are tested again at the next search.
    void Moved(btBroadphaseProxy& proxy);

    // Visits the proxies whose boxes the segment from `from` to `to` crosses, the large ones first and then cell
    // by cell from `from` on, until the visitor's answer lies before the next cell.
    void CastRay(const btVector3& from, const btVector3& to, const RayVisit& visit);

    size_t ProxyCount() const { return _proxies.size(); }
    size_t LargeProxyCount() const { return _large.size(); }

private:
    struct Proxy;
    // Cells from `lo` to `hi` on each axis, both included.
    struct CellRange {
        int lo[3] = {0, 0, 0};
        int hi[3] = {-1, -1, -1};
        bool operator==(const CellRange& other) const;
        int64_t Count() const;
    };

    static int CellOf(float coordinate);
    static uint64_t KeyOf(int x, int y, int z);
    static CellRange RangeOf(const btVector3& aabbMin, const btVector3& aabbMax);
    template <class Visit>
    static void ForEachCell(const CellRange& range, Visit visit);

    // Takes the proxy's box as it is now: a new fattened box, the cells or the large list, and a pair search due.
    void Place(Proxy& proxy);
    void LeaveCells(Proxy& proxy);
    void EnterCells(Proxy& proxy);
    void MarkDirty(Proxy& proxy);
    void Forget(std::vector<Proxy*>& list, size_t Proxy::*slot, Proxy& proxy);
    bool Wanted(Proxy& a, Proxy& b) const;
    // Pairs with partners whose fattened boxes no longer overlap go; those with newly overlapping ones come.
    void Repair(Proxy& proxy);
    void Consider(Proxy& proxy, Proxy& other);

    CandidatePairs& _pairs;
    const btOverlapFilterCallback* _filter;
    btNullPairCache _noPairs;
    std::vector<std::unique_ptr<Proxy>> _proxies;
    std::unordered_map<uint64_t, std::vector<Proxy*>> _cells;
    std::vector<Proxy*> _large;
    // Proxies whose pairs the next search brings up to date.
    std::vector<Proxy*> _dirty;
    std::vector<Proxy*> _repairing;
    // The cells any proxy in cells ever covered since the grid was last empty: rays look no further.
    CellRange _bounds;
    int _lastId = 0;
    // Each search and ray stamps the proxies it has looked at, so that one in several cells is looked at once.
    uint64_t _stamp = 0;
};

}  // namespace rw::bullet
