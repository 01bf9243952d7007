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

TriggerTracker::Overlap* TriggerTracker::Find(uint64_t keyA, uint64_t keyB) {
    auto found = std::lower_bound(_overlaps.begin(), _overlaps.end(), std::make_pair(keyA, keyB),
                                  [](const Overlap& overlap, const std::pair<uint64_t, uint64_t>& key) {
                                      return KeyLess(overlap.keyA, overlap.keyB, key.first, key.second);
                                  });
    if (found == _overlaps.end() || found->keyA != keyA || found->keyB != keyB) {
        return nullptr;
    }
    return &*found;
}

void TriggerTracker::Update(std::vector<Contact> touching) {
    std::vector<Overlap> now;
    now.reserve(touching.size());
    for (const Contact& contact : touching) {
        now.push_back(MakeOverlap(contact));
    }
    std::sort(now.begin(), now.end(),
              [](const Overlap& x, const Overlap& y) { return KeyLess(x.keyA, x.keyB, y.keyA, y.keyB); });

    // Merge the sorted lists: a pair in both keeps its state, one only before has ended, one only now is new.
    std::vector<Overlap> ended;
    std::vector<std::pair<uint64_t, uint64_t>> started;
    std::vector<Overlap> merged;
    merged.reserve(now.size());
    size_t before = 0;
    size_t after = 0;
    while (before < _overlaps.size() || after < now.size()) {
        const bool takeBefore =
            after == now.size() || (before < _overlaps.size() && KeyLess(_overlaps[before].keyA, _overlaps[before].keyB,
                                                                         now[after].keyA, now[after].keyB));
        const bool same = !takeBefore && before < _overlaps.size() && _overlaps[before].keyA == now[after].keyA &&
                          _overlaps[before].keyB == now[after].keyB;
        if (takeBefore) {
            ended.push_back(std::move(_overlaps[before++]));
        } else if (same) {
            merged.push_back(std::move(_overlaps[before++]));
            ++after;
        } else {
            started.emplace_back(now[after].keyA, now[after].keyB);
            merged.push_back(std::move(now[after++]));
        }
    }
    _overlaps = std::move(merged);

    for (const Overlap& overlap : ended) {
        DeliverExit(overlap, false);
    }
    for (const auto& [keyA, keyB] : started) {
        DeliverEnter(keyA, keyB);
    }
}

void TriggerTracker::Remove(const Collider& collider, bool reportExits) {
    const uint64_t key = collider.creationOrder();
    std::vector<Overlap> ended;
    for (Overlap& overlap : _overlaps) {
        if (overlap.keyA == key || overlap.keyB == key) {
            ended.push_back(std::move(overlap));
        }
    }
    if (ended.empty()) {
        return;
    }
    std::erase_if(_overlaps, [key](const Overlap& overlap) { return overlap.keyA == key || overlap.keyB == key; });
    if (!reportExits) {
        return;
    }
    for (const Overlap& overlap : ended) {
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
    if (_exitsAfterEnter.empty()) {
        return true;
    }
    std::vector<Overlap> exits;
    exits.swap(_exitsAfterEnter);
    for (const Overlap& ended : exits) {
        DeliverExit(ended, true);
    }
    return false;
}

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
    std::vector<Ref<Component>> recipients;
    CollectComponents(self->gameObject(), recipients);
    SceneObject* bodyObject = side.bodyObject.Get();
    if (bodyObject != nullptr && bodyObject != &self->gameObject()) {
        CollectComponents(*bodyObject, recipients);
    }
    Ref<Collider> otherRef(&other);
    for (const Ref<Component>& recipient : recipients) {
        Component* component = recipient.Get();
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
