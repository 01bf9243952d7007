#include "platform/physics/bullet/KeyIndex.h"

namespace rw::bullet {

namespace {

constexpr size_t SmallestTable = 64;

// The finalizer of splitmix64: a pair's key is two proxy ids side by side and an object's is its address, whose low
// bits alone cluster badly.
uint64_t Mix(uint64_t key) {
    key ^= key >> 30U;
    key *= 0xbf58476d1ce4e5b9ULL;
    key ^= key >> 27U;
    key *= 0x94d049bb133111ebULL;
    key ^= key >> 31U;
    return key;
}

}  // namespace

size_t KeyIndex::Home(uint64_t key) const {
    return static_cast<size_t>(Mix(key)) & (_entries.size() - 1);
}

size_t KeyIndex::Probe(uint64_t key) const {
    const size_t mask = _entries.size() - 1;
    size_t at = Home(key);
    while (_entries[at].value != Free && _entries[at].key != key) {
        at = (at + 1) & mask;
    }
    return at;
}

std::pair<uint32_t, bool> KeyIndex::Insert(uint64_t key, uint32_t value) {
    // At most half full, so a run stays short and a free entry always ends it.
    if ((_count + 1) * 2 > _entries.size()) {
        Grow();
    }
    Entry& entry = _entries[Probe(key)];
    if (entry.value != Free) {
        return {entry.value, false};
    }
    entry = Entry{key, value};
    ++_count;
    return {value, true};
}

bool KeyIndex::Contains(uint64_t key) const {
    return !_entries.empty() && _entries[Probe(key)].value != Free;
}

uint32_t* KeyIndex::Find(uint64_t key) {
    if (_entries.empty()) {
        return nullptr;
    }
    Entry& entry = _entries[Probe(key)];
    return entry.value != Free ? &entry.value : nullptr;
}

bool KeyIndex::Erase(uint64_t key) {
    if (_entries.empty()) {
        return false;
    }
    size_t hole = Probe(key);
    if (_entries[hole].value == Free) {
        return false;
    }
    // Entries after the hole that would no longer be reached from their home move back into it, so no run is
    // ever broken and no entry is left as a tombstone.
    const size_t mask = _entries.size() - 1;
    for (size_t next = (hole + 1) & mask; _entries[next].value != Free; next = (next + 1) & mask) {
        const size_t home = Home(_entries[next].key);
        if (((next - home) & mask) >= ((next - hole) & mask)) {
            _entries[hole] = _entries[next];
            hole = next;
        }
    }
    _entries[hole].value = Free;
    --_count;
    return true;
}

void KeyIndex::Grow() {
    std::vector<Entry> old = std::move(_entries);
    _entries.assign(old.empty() ? SmallestTable : old.size() * 2, Entry{});
    for (const Entry& entry : old) {
        if (entry.value != Free) {
            _entries[Probe(entry.key)] = entry;
        }
    }
}

}  // namespace rw::bullet
