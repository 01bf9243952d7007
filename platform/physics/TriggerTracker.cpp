/*
 * Keeps a sorted list of touching trigger pairs and turns changes to it into enter and exit
 * callbacks. Update merges a batch of changes into a new list, installs it, then delivers exits
 * before enters. Remove takes out a departing collider's pairs and may run inside a callback, so
 * it only marks entries gone; their positions stay valid until the next Update drops them. Each
 * side of a pair has an `entered` flag, and exits go only to sides that have it set.
 */
#include "platform/physics/TriggerTracker.h"
#include "platform/core/internal/EngineAccess.h"

#include <algorithm>
#include <tuple>
#include <utility>

#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"

namespace rw {

namespace {

bool KeyLess(uint64_t a1, uint64_t b1, uint64_t a2, uint64_t b2) {
    return std::tie(a1, b1) < std::tie(a2, b2);
}

void CollectComponents(const SceneObject& object, std::vector<Ref<Component>>& into) {
    for (const auto& component : object.Components()) {
        into.emplace_back(component.get());
    }
}

}  // namespace

// The collider created earlier becomes side a and its body's object moves with it, so a pair has
// one key whichever way round the contact names it. Creation orders a = 7 and b = 3 give the key
// (3, 7), with contact.b as side a.
TriggerTracker::Overlap TriggerTracker::MakeOverlap(const Contact& contact) {
    Overlap overlap;
    const bool swap = contact.b->creationOrder() < contact.a->creationOrder();
    Collider* first = swap ? contact.b : contact.a;
    Collider* second = swap ? contact.a : contact.b;
    overlap.keyA = first->creationOrder();
    overlap.keyB = second->creationOrder();
    overlap.a.collider = first;
    overlap.a.bodyObject = swap ? contact.bodyB : contact.bodyA;
    overlap.b.collider = second;
    overlap.b.bodyObject = swap ? contact.bodyA : contact.bodyB;
    return overlap;
}

// A binary search, so `_overlaps` must stay sorted by key. Returns the list's size when the pair
// is absent. Entries marked gone are still found, so callers must test `gone` themselves.
size_t TriggerTracker::PlaceOf(uint64_t keyA, uint64_t keyB) const {
    const auto found = std::lower_bound(_overlaps.begin(), _overlaps.end(), std::make_pair(keyA, keyB),
                                        [](const Overlap& overlap, const std::pair<uint64_t, uint64_t>& key) {
                                            return KeyLess(overlap.keyA, overlap.keyB, key.first, key.second);
                                        });
    if (found == _overlaps.end() || found->keyA != keyA || found->keyB != keyB) {
        return _overlaps.size();
    }
    return static_cast<size_t>(found - _overlaps.begin());
}

TriggerTracker::Overlap* TriggerTracker::Find(uint64_t keyA, uint64_t keyB) {
    const size_t at = PlaceOf(keyA, keyB);
    if (at == _overlaps.size() || _overlaps[at].gone) {
        return nullptr;
    }
    return &_overlaps[at];
}

void TriggerTracker::Update(const std::vector<Change>& changes) {
    // Pairs removed since (their colliders left) may come back under the same pointers, and must enter anew.
    if (changes.empty() && _goneCount == 0) {
        return;
    }
    _keys.clear();
    for (size_t index = 0; index < changes.size(); ++index) {
        _keys.push_back(Key{changes[index].keyA, changes[index].keyB, index});
    }
    // Stable, so that each pair's changes stay in the order they happened and the last one tells.
    std::stable_sort(_keys.begin(), _keys.end(),
                     [](const Key& x, const Key& y) { return KeyLess(x.keyA, x.keyB, y.keyA, y.keyB); });

    // A pair touching now that was not before has started, one touching before that no longer does has ended. A
    // pair removed with its collider is no longer there, and comes back new.
    std::vector<size_t> endedAt;
    // Holds indices into `_keys`, whereas `endedAt` holds positions in `_overlaps`.
    std::vector<size_t> startedAt;
    for (size_t index = 0; index < _keys.size(); ++index) {
        const Key& key = _keys[index];
        // Skips to the last change of each pair. A pair not in the list that touches and then
        // parts within one batch therefore neither starts nor ends.
        if (index + 1 < _keys.size() && _keys[index + 1].keyA == key.keyA && _keys[index + 1].keyB == key.keyB) {
            continue;
        }
        const bool touching = changes[key.change].touching;
        const size_t at = PlaceOf(key.keyA, key.keyB);
        const bool before = at != _overlaps.size() && !_overlaps[at].gone;
        if (touching && !before) {
            startedAt.push_back(index);
        } else if (!touching && before) {
            endedAt.push_back(at);
        }
    }
    if (endedAt.empty() && startedAt.empty() && _goneCount == 0) {
        return;
    }

    // Both lists are in key order, as `_overlaps` is: one merge makes the new list.
    std::vector<Overlap> ended;
    std::vector<std::pair<uint64_t, uint64_t>> started;
    std::vector<Overlap> merged;
    merged.reserve(_overlaps.size() - endedAt.size() + startedAt.size());
    size_t nextEnded = 0;
    size_t nextStarted = 0;
    size_t before = 0;
    // With (1, 2), (1, 4), (3, 5) in the list, position 1 ended and (2, 6) started, the merge
    // gives (1, 2), (2, 6), (3, 5) and moves (1, 4) to `ended`.
    while (before < _overlaps.size() || nextStarted < startedAt.size()) {
        // Gone entries are dropped before any comparison, so a pair that comes back never meets
        // its old entry under the same key.
        if (before < _overlaps.size() && _overlaps[before].gone) {
            ++before;
            continue;
        }
        if (nextEnded < endedAt.size() && endedAt[nextEnded] == before) {
            ended.push_back(std::move(_overlaps[before++]));
            ++nextEnded;
            continue;
        }
        const Key* next = nextStarted < startedAt.size() ? &_keys[startedAt[nextStarted]] : nullptr;
        if (next != nullptr && (before == _overlaps.size() ||
                                KeyLess(next->keyA, next->keyB, _overlaps[before].keyA, _overlaps[before].keyB))) {
            started.emplace_back(next->keyA, next->keyB);
            merged.push_back(MakeOverlap(changes[next->change].contact));
            ++nextStarted;
            continue;
        }
        merged.push_back(std::move(_overlaps[before++]));
    }
    // The new list must be in place before the first callback, since a callback may lead to
    // Remove, which works on `_overlaps`. Started pairs are kept as keys and looked up again,
    // because an earlier callback may have removed them.
    _overlaps = std::move(merged);
    _goneCount = 0;
    _byColliderStale = true;

    for (const Overlap& overlap : ended) {
        DeliverExit(overlap, false);
    }
    for (const auto& [keyA, keyB] : started) {
        DeliverEnter(keyA, keyB);
    }
}

std::vector<size_t> TriggerTracker::PairsOf(uint64_t key) {
    // The index lists each live pair twice, once under each collider's key, and is rebuilt on the
    // first lookup after a merge. Remove does not refresh it, so pairs marked gone since then are
    // filtered out below.
    if (_byColliderStale) {
        _byCollider.clear();
        for (size_t at = 0; at < _overlaps.size(); ++at) {
            if (!_overlaps[at].gone) {
                _byCollider.emplace_back(_overlaps[at].keyA, at);
                _byCollider.emplace_back(_overlaps[at].keyB, at);
            }
        }
        std::sort(_byCollider.begin(), _byCollider.end());
        _byColliderStale = false;
    }
    std::vector<size_t> positions;
    auto entry = std::lower_bound(_byCollider.begin(), _byCollider.end(), std::make_pair(key, size_t{0}));
    for (; entry != _byCollider.end() && entry->first == key; ++entry) {
        if (!_overlaps[entry->second].gone) {
            positions.push_back(entry->second);
        }
    }
    return positions;
}

void TriggerTracker::Remove(const Collider& collider, bool reportExits) {
    const std::vector<size_t> positions = PairsOf(collider.creationOrder());
    if (positions.empty()) {
        return;
    }
    std::vector<Overlap> ended;
    ended.reserve(positions.size());
    // Every pair is copied and marked gone before any exit goes out, so a callback that removes
    // the same collider again finds nothing left to report.
    for (const size_t at : positions) {
        ended.push_back(_overlaps[at]);
        _overlaps[at].gone = true;
        ++_goneCount;
    }
    if (!reportExits) {
        return;
    }
    for (const Overlap& overlap : ended) {
        // The pair whose enter is being delivered has to wait: DeliverEnterSide sends its exit
        // once the remaining components of that side have been called.
        if (_entering && overlap.keyA == _enteringA && overlap.keyB == _enteringB) {
            _exitsAfterEnter.push_back(overlap);
            continue;
        }
        DeliverExit(overlap, true);
    }
}

void TriggerTracker::DeliverEnter(uint64_t keyA, uint64_t keyB) {
    if (DeliverEnterSide(keyA, keyB, true)) {
        DeliverEnterSide(keyA, keyB, false);
    }
}

bool TriggerTracker::DeliverEnterSide(uint64_t keyA, uint64_t keyB, bool firstSide) {
    // A callback may disable either collider, which removes the pair and owes exits only to the sides that heard
    // the enter: so each side is marked before it hears, and the pair is looked up afresh for each side.
    Overlap* overlap = Find(keyA, keyB);
    if (overlap == nullptr) {
        return false;
    }
    Side& side = firstSide ? overlap->a : overlap->b;
    if (side.entered) {
        return true;
    }
    side.entered = true;
    const Side hearing = side;
    const Side other = firstSide ? overlap->b : overlap->a;
    _entering = true;
    _enteringA = keyA;
    _enteringB = keyB;
    if (Collider* otherCollider = other.collider.Get()) {
        Deliver(hearing, *otherCollider, true, false);
    }
    _entering = false;
    // If the pair was removed without reporting exits, this still returns true, but the second
    // side's own lookup then finds no pair and stops.
    if (_exitsAfterEnter.empty()) {
        return true;
    }
    std::vector<Overlap> exits;
    exits.swap(_exitsAfterEnter);
    for (const Overlap& ended : exits) {
        DeliverExit(ended, true);
    }
    // The pair has already had its exit, so DeliverEnter must not go on to the other side.
    return false;
}

// A side whose counterpart collider is already destroyed gets no exit, as there is no collider to
// pass. Exits owed to Remove spare objects being destroyed; those found by Update do not.
void TriggerTracker::DeliverExit(const Overlap& overlap, bool spareObjectsBeingDestroyed) {
    Collider* a = overlap.a.collider.Get();
    Collider* b = overlap.b.collider.Get();
    if (overlap.a.entered && b != nullptr) {
        Deliver(overlap.a, *b, false, spareObjectsBeingDestroyed);
    }
    if (overlap.b.entered && a != nullptr) {
        Deliver(overlap.b, *a, false, spareObjectsBeingDestroyed);
    }
}

void TriggerTracker::Deliver(const Side& side, Collider& other, bool enter, bool spareObjectsBeingDestroyed) {
    Collider* self = side.collider.Get();
    if (self == nullptr) {
        return;
    }
    // Snapshot first: a callback may add components, or destroy them.
    if (_deliveries == _recipients.size()) {
        _recipients.emplace_back();
    }
    std::vector<Ref<Component>>& recipients = _recipients[_deliveries++];
    struct Finished {
        std::vector<Ref<Component>>& list;
        size_t& deliveries;
        // Runs on every way out, leaving the list empty for the next delivery at this depth.
        ~Finished() {
            list.clear();
            --deliveries;
        }
    } finished{recipients, _deliveries};
    CollectComponents(self->gameObject(), recipients);
    SceneObject* bodyObject = side.bodyObject.Get();
    // Collecting a shared object twice would call each of its components twice.
    if (bodyObject != nullptr && bodyObject != &self->gameObject()) {
        CollectComponents(*bodyObject, recipients);
    }
    Ref<Collider> otherRef(&other);
    for (const Ref<Component>& recipient : recipients) {
        Component* component = recipient.Get();
        // Tested again for each recipient, because an earlier callback may have destroyed or
        // disabled it, or destroyed the other collider.
        if (component == nullptr || !component->isActiveAndEnabled() || otherRef.Get() == nullptr) {
            continue;
        }
        if (spareObjectsBeingDestroyed && component->gameObject().destroyPending()) {
            continue;
        }
        if (enter) {
            internal::EngineAccess::DispatchTriggerEnter(*component, other);
        } else {
            internal::EngineAccess::DispatchTriggerExit(*component, other);
        }
    }
}

}  // namespace rw
