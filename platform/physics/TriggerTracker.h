#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

#include "platform/core/Ref.h"

namespace rw {

class Collider;
class Component;
class SceneObject;

// Remembers which trigger pairs touch and turns every change into enter and exit callbacks (PhysicsWorld
// describes the rules). It knows nothing of Bullet: the world hands it each step's touching pairs.
class TriggerTracker {
public:
    // One touching pair that counts for triggers. `bodyA` and `bodyB` are the objects of the rigid bodies the
    // colliders belong to, nullptr for a static collider.
    struct Contact {
        Collider* a = nullptr;
        Collider* b = nullptr;
        SceneObject* bodyA = nullptr;
        SceneObject* bodyB = nullptr;
        bool operator==(const Contact& other) const = default;
    };

    // A pair that started or stopped touching since the last update. `keyA` < `keyB` are the creation orders of
    // its colliders; `contact` is read only when it started (a collider of a pair that stopped may be gone).
    struct Change {
        Contact contact;
        uint64_t keyA = 0;
        uint64_t keyB = 0;
        bool touching = false;
    };

    // The changes since the last update, in the order they happened (a pair's last change is how it stands):
    // exits for pairs that touched before and no longer do, then enters for new ones. A step without changes
    // costs nothing, and one with changes costs a pass over the touching pairs, not a sort of them.
    void Update(const std::vector<Change>& changes);
    // The collider leaves physics: its exits go out now, unless `reportExits` is false (a collider already
    // half destroyed, whose pairs are only forgotten).
    void Remove(const Collider& collider, bool reportExits);
    size_t Count() const { return _overlaps.size() - _goneCount; }

private:
    struct Side {
        Ref<Collider> collider;
        Ref<SceneObject> bodyObject;
        // This side got the enter, and so is owed the exit.
        bool entered = false;
    };
    struct Overlap {
        uint64_t keyA = 0;
        uint64_t keyB = 0;
        Side a;
        Side b;
        // Removed with a collider since the last update; kept in place so that positions stay put.
        bool gone = false;
    };
    // A changed pair's keys and where its change stands in the update's list.
    struct Key {
        uint64_t keyA = 0;
        uint64_t keyB = 0;
        size_t change = 0;
    };

    static Overlap MakeOverlap(const Contact& contact);
    // The pair's place in `_overlaps`, gone or not; `_overlaps.size()` when it is not there.
    size_t PlaceOf(uint64_t keyA, uint64_t keyB) const;
    Overlap* Find(uint64_t keyA, uint64_t keyB);
    // The positions in `_overlaps` of the pairs the collider of that key is part of, in list order.
    std::vector<size_t> PairsOf(uint64_t key);
    void DeliverEnter(uint64_t keyA, uint64_t keyB);
    // Delivers one side of an enter; false when the pair went away meanwhile (its exit is then out too).
    bool DeliverEnterSide(uint64_t keyA, uint64_t keyB, bool firstSide);
    void DeliverExit(const Overlap& overlap, bool spareObjectsBeingDestroyed);
    // The components on the side's collider object and body object hear about `other`.
    void Deliver(const Side& side, Collider& other, bool enter, bool spareObjectsBeingDestroyed);

    // Sorted by (keyA, keyB), the creation orders of the two colliders, keyA < keyB.
    std::vector<Overlap> _overlaps;
    size_t _goneCount = 0;
    // (collider key, position in `_overlaps`) for both colliders of every pair, sorted; built when a collider
    // leaves after the list changed, so that a whole level leaving costs a search per collider, not a scan.
    std::vector<std::pair<uint64_t, size_t>> _byCollider;
    bool _byColliderStale = true;
    // This update's keys, kept for their memory.
    std::vector<Key> _keys;
    // The pair whose enter is going out. If a callback removes it meanwhile, its exit waits until every component
    // of that side has heard the enter.
    bool _entering = false;
    uint64_t _enteringA = 0;
    uint64_t _enteringB = 0;
    std::vector<Overlap> _exitsAfterEnter;
    // The recipients of each delivery under way (a callback may set off another), kept with their room: a restart
    // of a level delivers an exit and an enter for every pair of it, and each list grew from nothing.
    std::deque<std::vector<Ref<Component>>> _recipients;
    size_t _deliveries = 0;
};

}  // namespace rw
