#include "platform/physics/bullet/ProxyBatch.h"

#include <random>
#include <utility>

namespace rw::bullet {

namespace {
// Any fixed seed: the same batch always builds the same tree.
constexpr unsigned ShuffleSeed = 0x5eed;
}  // namespace

void ProxyBatch::Shuffle(std::vector<Entry>& entries) {
    std::minstd_rand random(ShuffleSeed);
    // Fisher-Yates by hand: the standard shuffle may differ between libraries, and the tree should not.
    for (size_t i = entries.size() - 1; i > 0; --i) {
        const size_t j = static_cast<size_t>(random() % (i + 1));
        std::swap(entries[i], entries[j]);
    }
}

void ProxyBatch::Add(btCollisionObject& object, int group, int mask) {
    if (Waiting(object)) {
        return;
    }
    _index.emplace(&object, _entries.size());
    _entries.push_back(Entry{&object, group, mask});
}

bool ProxyBatch::Forget(btCollisionObject& object) {
    const auto found = _index.find(&object);
    if (found == _index.end()) {
        return false;
    }
    const size_t at = found->second;
    _index.erase(found);
    if (at + 1 != _entries.size()) {
        _entries[at] = _entries.back();
        _index[_entries[at].object] = at;
    }
    _entries.pop_back();
    return true;
}

void ProxyBatch::Flush(Order order) {
    if (_entries.empty()) {
        return;
    }
    std::vector<Entry> entries;
    entries.swap(_entries);
    _index.clear();
    if (order == Order::Shuffled) {
        Shuffle(entries);
    }
    for (const Entry& entry : entries) {
        _add(*entry.object, entry.group, entry.mask);
    }
}

}  // namespace rw::bullet
