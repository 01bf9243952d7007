/*
 * Finds boxes that may touch by hashing them into a uniform grid, and keeps the pairs found in a
 * CandidatePairs. Every proxy has a tight box and a fattened one: cells and pairs go by the fat
 * box, ray and box queries by the tight one. Placing a proxy only marks it dirty;
 * calculateOverlappingPairs then repairs the pairs of the dirty ones, so pairs are current only
 * after that call. Boxes that are not finite or cover too many cells go on a separate list instead
 * of into cells. A rising stamp, shared by repairs and queries, keeps a proxy lying in several
 * cells from being handled repeatedly.
 */
#include "platform/physics/bullet/GridBroadphase.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace rw::bullet {

namespace {

// Cell coordinates run from -Bias to Bias - 1 on each axis (21 bits each in a key); boxes beyond share the edge
// cells, which stays correct, only slower.
constexpr int Bias = 1 << 20;
// Three fields of this width take 63 of a key's 64 bits.
constexpr int KeyBits = 21;

// Boxes that merely touch count as overlapping; a NaN on either side makes the answer false.
bool Overlap(const btVector3& minA, const btVector3& maxA, const btVector3& minB, const btVector3& maxB) {
    return minA.x() <= maxB.x() && minB.x() <= maxA.x() && minA.y() <= maxB.y() && minB.y() <= maxA.y() &&
           minA.z() <= maxB.z() && minB.z() <= maxA.z();
}

// False for NaN bounds as well, which makes setAabb place such a box anew instead of leaving it in
// its old cells.
bool Inside(const btVector3& min, const btVector3& max, const btVector3& outerMin, const btVector3& outerMax) {
    return min.x() >= outerMin.x() && min.y() >= outerMin.y() && min.z() >= outerMin.z() && max.x() <= outerMax.x() &&
           max.y() <= outerMax.y() && max.z() <= outerMax.z();
}

bool Finite(const btVector3& v) {
    return std::isfinite(v.x()) && std::isfinite(v.y()) && std::isfinite(v.z());
}

// Where the segment `from + t * delta`, t in [first, last], runs through the box: false when it misses it.
bool ClipToBox(const btVector3& from, const btVector3& delta, const btVector3& min, const btVector3& max, float& first,
               float& last) {
    // Each axis narrows [first, last] to the stretch between the box's two sides. From 0 with a
    // step of 10, a box from 2 to 4 gives 0.2 to 0.4. After a miss both values may be partly
    // narrowed and are of no use.
    for (int axis = 0; axis < 3; ++axis) {
        const float origin = from[axis];
        const float step = delta[axis];
        // Along an axis the segment does not move on, dividing would give infinities or NaN; the
        // origin alone decides there.
        if (step == 0.0f) {
            if (origin < min[axis] || origin > max[axis]) {
                return false;
            }
            continue;
        }
        float enter = (min[axis] - origin) / step;
        float leave = (max[axis] - origin) / step;
        if (enter > leave) {
            std::swap(enter, leave);
        }
        first = std::max(first, enter);
        last = std::min(last, leave);
        if (first > last) {
            return false;
        }
    }
    return true;
}

}  // namespace

// What the grid keeps for one box beyond Bullet's own fields. `cells` is the range last entered
// or, for a large proxy, only worked out.
struct GridBroadphase::Proxy : btBroadphaseProxy {
    Proxy(const btVector3& aabbMin, const btVector3& aabbMax, void* userPtr, int group, int mask)
        : btBroadphaseProxy(aabbMin, aabbMax, userPtr, group, mask) {}

    CandidatePairs::Links links;
    btVector3 fatMin;
    btVector3 fatMax;
    CellRange cells;
    bool large = false;
    bool dirty = false;
    // Places in `_proxies`, `_large` and `_dirty`, for removal without a search. The last two mean
    // something only while `large` or `dirty` is set.
    size_t slot = 0;
    size_t largeSlot = 0;
    size_t dirtySlot = 0;
    // Number of the last repair or query that handled this proxy.
    uint64_t stamp = 0;
};

bool GridBroadphase::CellRange::operator==(const CellRange& other) const {
    return std::equal(lo, lo + 3, other.lo) && std::equal(hi, hi + 3, other.hi);
}

// Both ends belong to the range: 2 to 4 is three cells. An axis whose end lies before its start
// makes the whole count 0, which is how empty bounds are recognised.
int64_t GridBroadphase::CellRange::Count() const {
    int64_t count = 1;
    for (int axis = 0; axis < 3; ++axis) {
        count *= std::max<int64_t>(0, static_cast<int64_t>(hi[axis]) - lo[axis] + 1);
    }
    return count;
}

GridBroadphase::GridBroadphase(CandidatePairs& pairs, const btOverlapFilterCallback* filter)
    : _pairs(pairs), _filter(filter) {}

GridBroadphase::~GridBroadphase() = default;

int GridBroadphase::CellOf(float coordinate) {
    // Rounding down, not toward zero, keeps cells equally wide across the origin: half a cell
    // below it is cell -1, not 0. The limits are checked before the cast because converting a
    // float that does not fit an int is undefined.
    const float cell = std::floor(coordinate / CellSize);
    // Written so that NaN lands on an edge too.
    if (!(cell >= static_cast<float>(-Bias))) {
        return -Bias;
    }
    if (!(cell <= static_cast<float>(Bias - 1))) {
        return Bias - 1;
    }
    return static_cast<int>(cell);
}

// Adding Bias makes each coordinate non-negative, so that it fits its own field and different
// cells get different keys: -1 becomes 1048575. Coordinates outside CellOf's range would spill
// into the neighbouring field.
uint64_t GridBroadphase::KeyOf(int x, int y, int z) {
    const auto part = [](int value) { return static_cast<uint64_t>(value + Bias); };
    return (part(x) << (2 * KeyBits)) | (part(y) << KeyBits) | part(z);
}

GridBroadphase::CellRange GridBroadphase::RangeOf(const btVector3& aabbMin, const btVector3& aabbMax) {
    CellRange range;
    for (int axis = 0; axis < 3; ++axis) {
        range.lo[axis] = CellOf(aabbMin[axis]);
        range.hi[axis] = CellOf(aabbMax[axis]);
    }
    return range;
}

// The cost grows with the volume of the range, so callers bound it first. Keys are computed, not
// read from the map, so `visit` may erase the cell it is given.
template <class Visit>
void GridBroadphase::ForEachCell(const CellRange& range, Visit visit) {
    for (int x = range.lo[0]; x <= range.hi[0]; ++x) {
        for (int y = range.lo[1]; y <= range.hi[1]; ++y) {
            for (int z = range.lo[2]; z <= range.hi[2]; ++z) {
                visit(KeyOf(x, y, z));
            }
        }
    }
}

// `_proxies` owns the proxy through a pointer, so the returned address holds while the vector
// grows or is reordered. Its pairs appear at the next calculateOverlappingPairs.
btBroadphaseProxy* GridBroadphase::createProxy(const btVector3& aabbMin, const btVector3& aabbMax, int /*shapeType*/,
                                               void* userPtr, int collisionFilterGroup, int collisionFilterMask,
                                               btDispatcher* /*dispatcher*/) {
    auto proxy = std::make_unique<Proxy>(aabbMin, aabbMax, userPtr, collisionFilterGroup, collisionFilterMask);
    proxy->m_uniqueId = ++_lastId;
    proxy->slot = _proxies.size();
    Proxy& placed = *proxy;
    _proxies.push_back(std::move(proxy));
    Place(placed);
    return &placed;
}

// Pairs, cells and lists hold plain references to the proxy, so it leaves all of them before
// pop_back frees it.
void GridBroadphase::destroyProxy(btBroadphaseProxy* handle, btDispatcher* /*dispatcher*/) {
    auto& proxy = static_cast<Proxy&>(*handle);
    _pairs.RemoveAll(proxy.links);
    LeaveCells(proxy);
    if (proxy.dirty) {
        Forget(_dirty, &Proxy::dirtySlot, proxy);
    }
    const size_t slot = proxy.slot;
    // The last proxy takes the freed place and must learn its new slot.
    if (slot + 1 != _proxies.size()) {
        std::swap(_proxies[slot], _proxies.back());
        _proxies[slot]->slot = slot;
    }
    _proxies.pop_back();
    // The bounds only grow while proxies exist; this is the one place where they start over.
    if (_proxies.empty()) {
        _bounds = CellRange{};
    }
}

void GridBroadphase::setAabb(btBroadphaseProxy* handle, const btVector3& aabbMin, const btVector3& aabbMax,
                             btDispatcher* /*dispatcher*/) {
    auto& proxy = static_cast<Proxy&>(*handle);
    proxy.m_aabbMin = aabbMin;
    proxy.m_aabbMax = aabbMax;
    // While the tight box stays within the fat one, neither cells nor pairs can change, so small
    // moves end here.
    if (!Inside(aabbMin, aabbMax, proxy.fatMin, proxy.fatMax)) {
        Place(proxy);
    }
}

void GridBroadphase::getAabb(btBroadphaseProxy* proxy, btVector3& aabbMin, btVector3& aabbMax) const {
    aabbMin = proxy->m_aabbMin;
    aabbMax = proxy->m_aabbMax;
}

void GridBroadphase::Place(Proxy& proxy) {
    const btVector3 margin(FatMargin, FatMargin, FatMargin);
    proxy.fatMin = proxy.m_aabbMin - margin;
    proxy.fatMax = proxy.m_aabbMax + margin;
    const CellRange range = RangeOf(proxy.fatMin, proxy.fatMax);
    // Finiteness is tested first, so the cells of an unbounded box are never counted.
    const bool large = !Finite(proxy.fatMin) || !Finite(proxy.fatMax) || range.Count() > MaxCellsPerProxy;
    if (large != proxy.large || !(range == proxy.cells)) {
        // LeaveCells goes by the old `large` and `cells`, so it must run before they are
        // overwritten.
        LeaveCells(proxy);
        proxy.large = large;
        proxy.cells = range;
        EnterCells(proxy);
    }
    // Even in the same cells the fat box is new, so its overlaps have to be looked at again.
    MarkDirty(proxy);
}

void GridBroadphase::LeaveCells(Proxy& proxy) {
    if (proxy.large) {
        Forget(_large, &Proxy::largeSlot, proxy);
        return;
    }
    ForEachCell(proxy.cells, [this, &proxy](uint64_t key) {
        const auto cell = _cells.find(key);
        // A new proxy passes through here before it has entered anything, so a missing cell or
        // occupant is no error.
        if (cell == _cells.end()) {
            return;
        }
        std::vector<Proxy*>& occupants = cell->second;
        const auto at = std::find(occupants.begin(), occupants.end(), &proxy);
        if (at != occupants.end()) {
            *at = occupants.back();
            occupants.pop_back();
        }
        // Empty cells are erased, so the map holds occupied ones only.
        if (occupants.empty()) {
            _cells.erase(cell);
        }
    });
}

void GridBroadphase::EnterCells(Proxy& proxy) {
    if (proxy.large) {
        proxy.largeSlot = _large.size();
        _large.push_back(&proxy);
        return;
    }
    ForEachCell(proxy.cells, [this, &proxy](uint64_t key) { _cells[key].push_back(&proxy); });
    // The first range replaces the empty bounds; taking minimum and maximum with them would draw
    // in cells nobody entered. Large proxies are not counted in the bounds.
    const bool first = _bounds.Count() == 0;
    for (int axis = 0; axis < 3; ++axis) {
        _bounds.lo[axis] = first ? proxy.cells.lo[axis] : std::min(_bounds.lo[axis], proxy.cells.lo[axis]);
        _bounds.hi[axis] = first ? proxy.cells.hi[axis] : std::max(_bounds.hi[axis], proxy.cells.hi[axis]);
    }
}

void GridBroadphase::MarkDirty(Proxy& proxy) {
    // One entry per proxy: `dirtySlot` can name only one place.
    if (proxy.dirty) {
        return;
    }
    proxy.dirty = true;
    proxy.dirtySlot = _dirty.size();
    _dirty.push_back(&proxy);
}

// Fills the gap with the last entry, so the order is not kept: removing slot 0 of three moves
// entry 2 there. The proxy must be on the list, and its own flag is left to the caller.
void GridBroadphase::Forget(std::vector<Proxy*>& list, size_t Proxy::*slot, Proxy& proxy) {
    const size_t at = proxy.*slot;
    if (at + 1 != list.size()) {
        list[at] = list.back();
        (*list[at]).*slot = at;
    }
    list.pop_back();
}

// A filter decides alone. Without one both sides must accept: group 1 with mask 2 meets group 2
// with mask 1, but not group 2 with mask 4.
bool GridBroadphase::Wanted(Proxy& a, Proxy& b) const {
    if (_filter != nullptr) {
        return _filter->needBroadphaseCollision(&a, &b);
    }
    return (a.m_collisionFilterGroup & b.m_collisionFilterMask) != 0 &&
           (b.m_collisionFilterGroup & a.m_collisionFilterMask) != 0;
}

void GridBroadphase::calculateOverlappingPairs(btDispatcher* /*dispatcher*/) {
    // The batch is swapped out and all its flags cleared before the first repair, so a later mark
    // goes on the fresh list.
    _repairing.clear();
    _repairing.swap(_dirty);
    for (Proxy* proxy : _repairing) {
        proxy->dirty = false;
    }
    for (Proxy* proxy : _repairing) {
        Repair(*proxy);
    }
}

// Touches neither boxes nor cells; setAabb does that. It passes on moves that may have stayed
// within the fat box.
void GridBroadphase::Moved(btBroadphaseProxy& proxy) {
    _pairs.MarkMoved(static_cast<Proxy&>(proxy).links);
}

// Drops partners whose fat boxes no longer meet, then searches for new ones. Surviving pairs are
// offered to Add again, as Consider does not check for them.
void GridBroadphase::Repair(Proxy& proxy) {
    _pairs.Prune(proxy, proxy.links, [&proxy](const btBroadphaseProxy& handle) {
        const auto& partner = static_cast<const Proxy&>(handle);
        return Overlap(proxy.fatMin, proxy.fatMax, partner.fatMin, partner.fatMax);
    });
    const uint64_t stamp = ++_stamp;
    // Its own stamp makes the proxy skip itself in the cells.
    proxy.stamp = stamp;
    // A large proxy is in no cell, so it is compared with every proxy directly; each is listed
    // once and needs no stamp.
    if (proxy.large) {
        for (const auto& other : _proxies) {
            Consider(proxy, *other);
        }
        return;
    }
    ForEachCell(proxy.cells, [this, &proxy, stamp](uint64_t key) {
        const auto cell = _cells.find(key);
        if (cell == _cells.end()) {
            return;
        }
        for (Proxy* other : cell->second) {
            if (other->stamp != stamp) {
                other->stamp = stamp;
                Consider(proxy, *other);
            }
        }
    });
    // Large partners are never found through cells.
    for (Proxy* other : _large) {
        Consider(proxy, *other);
    }
}

void GridBroadphase::Consider(Proxy& proxy, Proxy& other) {
    if (&proxy != &other && Overlap(proxy.fatMin, proxy.fatMax, other.fatMin, other.fatMax) && Wanted(proxy, other)) {
        _pairs.Add(proxy, proxy.links, other, other.links);
    }
}

// Positions along the ray are fractions from 0 at `from` to 1 at `to`. `visit` returns the
// fraction beyond which nothing interests it any more; the limit can only shrink.
void GridBroadphase::CastRay(const btVector3& from, const btVector3& to, const RayVisit& visit) {
    if (!Finite(from) || !Finite(to)) {
        return;
    }
    const uint64_t stamp = ++_stamp;
    const btVector3 delta = to - from;
    float limit = 1.0f;
    const auto look = [&](Proxy& proxy) {
        if (proxy.stamp == stamp) {
            return;
        }
        // Stamped before the box test, since a box missed once stays missed under a shorter limit.
        proxy.stamp = stamp;
        float first = 0.0f;
        float last = limit;
        if (ClipToBox(from, delta, proxy.m_aabbMin, proxy.m_aabbMax, first, last)) {
            limit = std::min(limit, visit(proxy));
        }
    };
    for (size_t index = 0; index < _large.size(); ++index) {
        look(*_large[index]);
    }
    if (_bounds.Count() == 0) {
        return;
    }
    // The segment within the cells anything ever covered, then cell by cell along it (each cell's side crossed
    // next is the one the segment reaches first).
    const btVector3 boundsMin(_bounds.lo[0] * CellSize, _bounds.lo[1] * CellSize, _bounds.lo[2] * CellSize);
    // The last cell ends at the start of the one after it, hence the 1.
    const btVector3 boundsMax((_bounds.hi[0] + 1) * CellSize, (_bounds.hi[1] + 1) * CellSize,
                              (_bounds.hi[2] + 1) * CellSize);
    float enter = 0.0f;
    // Large proxies may already have shortened the ray.
    float leave = limit;
    if (!ClipToBox(from, delta, boundsMin, boundsMax, enter, leave)) {
        return;
    }
    const btVector3 start = from + delta * enter;
    int cell[3];
    int step[3];
    float next[3];
    float across[3];
    for (int axis = 0; axis < 3; ++axis) {
        // Rounding can put the start just outside the bounds; clamping brings it back to an edge
        // cell.
        cell[axis] = std::clamp(CellOf(start[axis]), _bounds.lo[axis], _bounds.hi[axis]);
        const float d = delta[axis];
        step[axis] = d > 0.0f ? 1 : (d < 0.0f ? -1 : 0);
        if (step[axis] == 0) {
            // An infinite distance is never chosen before a finite one. A ray of zero length has
            // three of them and ends after its first cell.
            next[axis] = std::numeric_limits<float>::infinity();
            across[axis] = std::numeric_limits<float>::infinity();
            continue;
        }
        // From cell 3 a rising ray next crosses the side at 4 cells, a falling one that at 3.
        // `next` is measured from `from`, not from `start`, to compare with the limit.
        const float side = (cell[axis] + (step[axis] > 0 ? 1 : 0)) * CellSize;
        next[axis] = (side - from[axis]) / d;
        across[axis] = CellSize / std::fabs(d);
    }
    for (;;) {
        const auto found = _cells.find(KeyOf(cell[0], cell[1], cell[2]));
        if (found != _cells.end()) {
            const std::vector<Proxy*>& occupants = found->second;
            for (size_t index = 0; index < occupants.size(); ++index) {
                look(*occupants[index]);
            }
        }
        // Picks the axis whose side is reached first; on a tie the lower axis goes first and the
        // other follows at the same fraction.
        const int axis = next[0] <= next[1] ? (next[0] <= next[2] ? 0 : 2) : (next[1] <= next[2] ? 1 : 2);
        // Cells past this side begin beyond the end of the ray or the nearest hit so far, so the
        // walk can stop.
        if (next[axis] > std::min(leave, limit)) {
            return;
        }
        cell[axis] += step[axis];
        if (cell[axis] < _bounds.lo[axis] || cell[axis] > _bounds.hi[axis]) {
            return;
        }
        next[axis] += across[axis];
    }
}

void GridBroadphase::rayTest(const btVector3& rayFrom, const btVector3& rayTo, btBroadphaseRayCallback& rayCallback,
                             const btVector3& /*aabbMin*/, const btVector3& /*aabbMax*/) {
    // Returning 1 never shortens the ray, so the callback gets every tight box on the segment, in
    // no strict order of distance.
    CastRay(rayFrom, rayTo, [&rayCallback](btBroadphaseProxy& proxy) {
        rayCallback.process(&proxy);
        return 1.0f;
    });
}

void GridBroadphase::aabbTest(const btVector3& aabbMin, const btVector3& aabbMax, btBroadphaseAabbCallback& callback) {
    const uint64_t stamp = ++_stamp;
    const auto look = [&](Proxy& proxy) {
        // Only a hit is stamped; a missed box may be tested again in its next cell, but is never
        // reported twice.
        if (proxy.stamp != stamp && Overlap(aabbMin, aabbMax, proxy.m_aabbMin, proxy.m_aabbMax)) {
            proxy.stamp = stamp;
            callback.process(&proxy);
        }
    };
    const CellRange range = RangeOf(aabbMin, aabbMax);
    // With more cells than proxies, testing every proxy is cheaper: 1000 cells against 200 proxies
    // means 200 tests. Boxes that are not finite go this way too.
    if (!Finite(aabbMin) || !Finite(aabbMax) || range.Count() > static_cast<int64_t>(_proxies.size())) {
        for (size_t index = 0; index < _proxies.size(); ++index) {
            look(*_proxies[index]);
        }
        return;
    }
    for (size_t index = 0; index < _large.size(); ++index) {
        look(*_large[index]);
    }
    ForEachCell(range, [this, &look](uint64_t key) {
        const auto cell = _cells.find(key);
        if (cell == _cells.end()) {
            return;
        }
        for (size_t index = 0; index < cell->second.size(); ++index) {
            look(*cell->second[index]);
        }
    });
}

void GridBroadphase::getBroadphaseAabb(btVector3& aabbMin, btVector3& aabbMax) const {
    // A large proxy may have no finite box, so one of them stretches the answer to the float
    // range; with nothing placed it is a zero box. Otherwise whole cells are reported, which may
    // be wider than the boxes now in them.
    if (!_large.empty() || _bounds.Count() == 0) {
        const float far = std::numeric_limits<float>::max();
        aabbMin = _large.empty() ? btVector3(0, 0, 0) : btVector3(-far, -far, -far);
        aabbMax = _large.empty() ? btVector3(0, 0, 0) : btVector3(far, far, far);
        return;
    }
    aabbMin = btVector3(_bounds.lo[0] * CellSize, _bounds.lo[1] * CellSize, _bounds.lo[2] * CellSize);
    aabbMax = btVector3((_bounds.hi[0] + 1) * CellSize, (_bounds.hi[1] + 1) * CellSize, (_bounds.hi[2] + 1) * CellSize);
}

}  // namespace rw::bullet
