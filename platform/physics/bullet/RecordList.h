#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace rw::bullet {

// The world's records in the creation order of their components, which is the order triggers are reported in.
// A record leaves by a mark rather than by shifting everything after it: a level going away takes its colliders
// out one by one, and shifting the list each time grew with the square of its pieces. The marks are swept once,
// before the next walk that wants the list tight.
template <class Record>
class RecordList {
public:
    void Insert(std::unique_ptr<Record> record, uint64_t order) {
        auto at = std::upper_bound(_entries.begin(), _entries.end(), order,
                                   [](uint64_t value, const Entry& entry) { return value < entry.order; });
        _entries.insert(at, Entry{order, std::move(record)});
        ++_live;
    }

    // Destroys the record. `order` is the one it was inserted with.
    void Erase(const Record* record, uint64_t order) {
        if (record == nullptr) {
            return;
        }
        auto at = std::lower_bound(_entries.begin(), _entries.end(), order,
                                   [](const Entry& entry, uint64_t value) { return entry.order < value; });
        for (; at != _entries.end() && at->order == order; ++at) {
            if (at->record.get() == record) {
                at->record.reset();
                --_live;
                ++_gone;
                return;
            }
        }
    }

    void Sweep() {
        if (_gone == 0) {
            return;
        }
        std::erase_if(_entries, [](const Entry& entry) { return entry.record == nullptr; });
        _gone = 0;
    }

    bool empty() const { return _live == 0; }

    // Visits every record in order. A record added meanwhile may or may not be visited; none is visited twice
    // unless one is inserted before the walk's place.
    template <class Visit>
    void ForEach(Visit visit) const {
        for (size_t i = 0; i < _entries.size(); ++i) {
            if (Record* record = _entries[i].record.get()) {
                visit(*record);
            }
        }
    }

    void Clear() {
        _entries.clear();
        _live = 0;
        _gone = 0;
    }

private:
    struct Entry {
        uint64_t order = 0;
        std::unique_ptr<Record> record;
    };

    std::vector<Entry> _entries;
    size_t _live = 0;
    size_t _gone = 0;
};

}  // namespace rw::bullet
