#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace rw::bullet {

// From a candidate pair's key to its slot: open addressing with linear probing in one array. A restart of a long
// level makes and drops tens of thousands of pairs, and a node-based map took a heap block for each of them and
// scattered its lookups (every moved proxy's pairs are found here each step).
class PairIndex {
public:
    // Stores `slot` under `key` unless the key is there already; the slot stored, and whether it was new.
    std::pair<uint32_t, bool> Insert(uint64_t key, uint32_t slot);
    // False when the key was not there.
    bool Erase(uint64_t key);
    bool Contains(uint64_t key) const;
    size_t size() const { return _count; }

private:
    static constexpr uint32_t Free = UINT32_MAX;
    struct Entry {
        uint64_t key = 0;
        uint32_t slot = Free;
    };

    size_t Home(uint64_t key) const;
    // Where `key` is, or the free entry that ends its run.
    size_t Probe(uint64_t key) const;
    void Grow();

    std::vector<Entry> _entries;
    size_t _count = 0;
};

}  // namespace rw::bullet
