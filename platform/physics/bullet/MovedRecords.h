#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

namespace rw::bullet {

// The records whose transforms moved since physics last took them, each once: a step works through what moved
// instead of asking every collider and body of the level. `Slot` is a public member of the record that this list
// alone uses (NotMoved while the record is not here), and `order()` the creation order of its component.
template <class Record, size_t Record::*Slot>
class MovedRecords {
public:
    static constexpr size_t NotMoved = static_cast<size_t>(-1);

    void Push(Record& record) {
        if (record.*Slot != NotMoved) {
            return;
        }
        record.*Slot = _records.size();
        _records.push_back(&record);
    }

    // A record going away leaves at once.
    void Forget(Record& record) {
        const size_t slot = record.*Slot;
        if (slot == NotMoved) {
            return;
        }
        record.*Slot = NotMoved;
        if (slot + 1 != _records.size()) {
            _records[slot] = _records.back();
            (*_records[slot]).*Slot = slot;
        }
        _records.pop_back();
    }

    // Everything pushed so far, in creation order (the order the whole list was once walked in), and the list
    // empty again: records pushed while the caller works through them wait for the next take.
    const std::vector<Record*>& Take() {
        TakeUnordered();
        const auto earlier = [](const Record* a, const Record* b) { return a->order() < b->order(); };
        // Moves mostly come in creation order already (a press moves its mechanisms in the order they were made).
        if (!std::is_sorted(_taken.begin(), _taken.end(), earlier)) {
            std::sort(_taken.begin(), _taken.end(), earlier);
        }
        return _taken;
    }

    // The same in no particular order, for work whose outcome does not hang on it.
    const std::vector<Record*>& TakeUnordered() {
        _taken.clear();
        _taken.swap(_records);
        for (Record* record : _taken) {
            (*record).*Slot = NotMoved;
        }
        return _taken;
    }

    bool empty() const { return _records.empty(); }

private:
    std::vector<Record*> _records;
    std::vector<Record*> _taken;
};

}  // namespace rw::bullet
