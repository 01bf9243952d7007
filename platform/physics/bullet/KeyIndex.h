#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace rw::bullet {

// From a 64-bit key to a 32-bit value (a candidate pair's slot, how many bodies an object holds): open addressing
// with linear probing in one array. A restart of a long level makes and drops tens of thousands of pairs and asks
// about every object above each new collider; a node-based map took a heap block for each entry, and its lookups
// chased nodes scattered over the heap.
class KeyIndex {
public:
    // Stores `value` (anything but UINT32_MAX) under `key` unless the key is there already; the value stored, and
    // whether it was new.
    std::pair<uint32_t, bool> Insert(uint64_t key, uint32_t value);
    // False when the key was not there.
    bool Erase(uint64_t key);
    bool Contains(uint64_t key) const;
    // The value stored under `key`, to read or change; nullptr when the key is not there. Valid until the next
    // insert or erase.
    uint32_t* Find(uint64_t key);
    size_t size() const { return _count; }

private:
    static constexpr uint32_t Free = UINT32_MAX;
    struct Entry {
        uint64_t key = 0;
        uint32_t value = Free;
    };

    size_t Home(uint64_t key) const;
    // Where `key` is, or the free entry that ends its run.
    size_t Probe(uint64_t key) const;
    void Grow();

    std::vector<Entry> _entries;
    size_t _count = 0;
};

}  // namespace rw::bullet
