#include "platform/physics/bullet/ProxyBatch.h"

#include <algorithm>
#include <random>
#include <utility>

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>

namespace rw::bullet {

namespace {
// Any fixed seed: the same batch always builds the same tree.
constexpr unsigned ShuffleSeed = 0x5eed;
// Below this many entries, forgotten ones are left in place until the flush.
constexpr size_t MinimumCompactSize = 64;
}  // namespace

void ProxyBatch::Shuffle(std::vector<Entry>& entries) {
    if (entries.empty()) {
        return;
    }
    std::minstd_rand random(ShuffleSeed);
    // Fisher-Yates by hand: the standard shuffle may differ between libraries, and the tree should not.
    for (size_t i = entries.size() - 1; i > 0; --i) {
        const size_t j = static_cast<size_t>(random() % (i + 1));
        std::swap(entries[i], entries[j]);
    }
}

bool ProxyBatch::Waiting(const btCollisionObject& object) const {
    const int place = object.getUserIndex3();
    return place >= 0 && static_cast<size_t>(place) < _entries.size() && _entries[place].object == &object;
}

void ProxyBatch::SetPlace(btCollisionObject& object, size_t place) {
    object.setUserIndex3(static_cast<int>(place));
}

void ProxyBatch::Add(btCollisionObject& object, int group, int mask) {
    if (Waiting(object)) {
        return;
    }
    SetPlace(object, _entries.size());
    _entries.push_back(Entry{&object, group, mask});
}

bool ProxyBatch::Forget(btCollisionObject& object) {
    if (!Waiting(object)) {
        return false;
    }
    // Marked rather than swapped out, so that the entries keep the order they came in.
    _entries[object.getUserIndex3()].object = nullptr;
    object.setUserIndex3(-1);
    ++_forgotten;
    if (_forgotten > MinimumCompactSize && _forgotten * 2 > _entries.size()) {
        Compact();
    }
    return true;
}

void ProxyBatch::Compact() {
    size_t kept = 0;
    size_t keptBeforeMark = 0;
    for (size_t at = 0; at < _entries.size(); ++at) {
        if (_entries[at].object == nullptr) {
            continue;
        }
        keptBeforeMark += at < _mark ? 1 : 0;
        SetPlace(*_entries[at].object, kept);
        _entries[kept++] = _entries[at];
    }
    _entries.resize(kept);
    _mark = std::min(_mark, keptBeforeMark);
    _forgotten = 0;
}

void ProxyBatch::Flush(Order order) {
    if (_entries.empty()) {
        return;
    }
    Compact();
    // The list flushed and the one flushed before take turns, so both keep their room: a restart of a long
    // level waits thousands of objects here again, and a list grown anew each time was a run of ever larger heap
    // blocks, the first of which made the heap sort out everything the last level gave back.
    std::vector<Entry> entries = std::exchange(_entries, std::move(_spare));
    for (const Entry& entry : entries) {
        entry.object->setUserIndex3(-1);
    }
    const size_t mark = std::min(_mark, entries.size());
    _mark = 0;
    if (order == Order::Shuffled) {
        Shuffle(entries);
    } else {
        std::vector<Entry> before(entries.begin(), entries.begin() + static_cast<std::ptrdiff_t>(mark));
        Shuffle(before);
        std::copy(before.begin(), before.end(), entries.begin());
    }
    for (const Entry& entry : entries) {
        _add(*entry.object, entry.group, entry.mask);
    }
    entries.clear();
    _spare = std::move(entries);
}

void ProxyBatch::Mark() {
    _mark = _entries.size();
}

}  // namespace rw::bullet
