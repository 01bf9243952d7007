/*
 * Keeps coroutine handles in one vector in start order and decides when each is resumed, stopped
 * and destroyed. Start resumes a routine straight away up to its first wait. After that Run goes
 * through the list once a pass and resumes those that IsReady accepts. Stopping only marks an
 * entry, and Compact later destroys the frame and removes the entry. Compaction has to wait until
 * _runDepth is zero, because the pass and the resumed bodies rely on indexes and frames staying
 * put.
 */
#include "platform/core/RoutineScheduler.h"

#include <algorithm>

#include "platform/core/Component.h"
#include "platform/core/Time.h"

namespace rw {

namespace {
// Game time adds up frame by frame in binary fractions; a wait that ends "now" must not slip a frame.
constexpr double TimeTolerance = 1e-9;
}  // namespace

RoutineScheduler::~RoutineScheduler() {
    for (Entry& entry : _entries) {
        entry.handle.destroy();
    }
}

RoutineId RoutineScheduler::Start(Component& owner, Routine routine) {
    Routine::Handle handle = routine.Release();
    // An empty routine gets id 0, which no entry has, since ids count up from 1.
    if (!handle) {
        return 0;
    }
    handle.promise().scheduler = this;
    handle.promise().owner = &owner;
    const RoutineId id = _nextId++;
    // From here the entry owns the frame. It is listed before the first resume so that the body
    // can already be found by its id.
    _entries.push_back(Entry{id, handle, &owner, owner.Handle()});
    Resume(_entries.size() - 1);
    CompactUnlessRunning();
    return id;
}

void RoutineScheduler::Stop(RoutineId id) {
    // Down the chain of awaited routines: a child left running would go on without anyone waiting for it.
    for (Entry* entry = FindEntry(id); entry != nullptr && !entry->stopped;) {
        entry->stopped = true;
        const Routine::promise_type& promise = entry->handle.promise();
        const bool awaits = !entry->handle.done() && promise.waitKind == Routine::promise_type::WaitKind::Routine;
        entry = awaits ? FindEntry(promise.awaitedRoutine) : nullptr;
    }
    CompactUnlessRunning();
}

void RoutineScheduler::StopAllOf(const Component& owner) {
    // Ids are gathered first because outside a pass each Stop compacts, which would shift the
    // entries under the loop.
    std::vector<RoutineId> owned;
    for (const Entry& entry : _entries) {
        if (entry.owner == &owner && !entry.stopped) {
            owned.push_back(entry.id);
        }
    }
    for (RoutineId id : owned) {
        Stop(id);
    }
    CompactUnlessRunning();
}

void RoutineScheduler::DestroyAll() {
    for (Entry& entry : _entries) {
        entry.handle.destroy();
    }
    _entries.clear();
}

RoutineScheduler::Entry* RoutineScheduler::FindEntry(RoutineId id) {
    auto found = std::find_if(_entries.begin(), _entries.end(), [id](const Entry& entry) { return entry.id == id; });
    return found != _entries.end() ? &*found : nullptr;
}

bool RoutineScheduler::IsRunning(RoutineId id) const {
    return std::any_of(_entries.begin(), _entries.end(), [id](const Entry& entry) {
        return entry.id == id && !entry.stopped && !entry.handle.done() && entry.ownerLife->target != nullptr;
    });
}

// A finished entry is known only until the next Compact; after that its id gives false, like an id
// never issued.
bool RoutineScheduler::HasFinished(RoutineId id) const {
    return std::any_of(_entries.begin(), _entries.end(),
                       [id](const Entry& entry) { return entry.id == id && !entry.stopped && entry.handle.done(); });
}

size_t RoutineScheduler::RunningCount() const {
    return static_cast<size_t>(std::count_if(_entries.begin(), _entries.end(), [](const Entry& entry) {
        return !entry.stopped && !entry.handle.done() && entry.ownerLife->target != nullptr;
    }));
}

bool RoutineScheduler::IsReady(const Routine::promise_type& promise) const {
    using WaitKind = Routine::promise_type::WaitKind;
    // With waitFrame 10, nothing is ready in frame 10, whatever the wait kind; frame 11 is the
    // first that can pass.
    if (Time::frameCount <= promise.waitFrame) {
        return false;
    }
    switch (promise.waitKind) {
        case WaitKind::None:
        case WaitKind::NextFrame:
            return true;
        case WaitKind::GameTime:
            return Time::time + TimeTolerance >= promise.resumeAt;
        case WaitKind::RealTime:
            return Time::unscaledTime + TimeTolerance >= promise.resumeAt;
        case WaitKind::Condition:
            return !promise.condition || promise.condition() == promise.conditionWanted;
        case WaitKind::Routine:
            // A child that finished, was stopped, lost its owner or was already compacted away
            // ends the wait alike.
            return !IsRunning(promise.awaitedRoutine);
    }
    return true;
}

void RoutineScheduler::Resume(size_t index) {
    ++_runDepth;
    // The handle is copied because the body may call Start, and the growing vector would move the
    // entries. The raised depth keeps a Stop from inside the body from destroying the frame being
    // executed.
    Routine::Handle handle = _entries[index].handle;
    handle.promise().waitKind = Routine::promise_type::WaitKind::None;
    handle.resume();
    --_runDepth;
}

void RoutineScheduler::Run() {
    ++_runDepth;
    // Routines started during this phase have already run to their first wait; they resume from the next frame.
    const size_t count = _entries.size();
    for (size_t i = 0; i < count; ++i) {
        Entry& entry = _entries[i];
        if (entry.stopped || entry.handle.done()) {
            continue;
        }
        if (entry.ownerLife->target == nullptr) {
            entry.stopped = true;
            continue;
        }
        if (IsReady(entry.handle.promise())) {
            Resume(i);
            // A parent at index 0 awaiting a child at index 1 has already been passed when the
            // child ends; without this call it would wait for the next pass.
            ResumeAwaitingParents(i);
        }
    }
    --_runDepth;
    Compact();
}

void RoutineScheduler::ResumeAwaitingParents(size_t index) {
    using WaitKind = Routine::promise_type::WaitKind;
    // Entries may be appended while parents resume, so the chain is followed by id, never by reference.
    RoutineId finished = _entries[index].id;
    while (true) {
        Entry* child = FindEntry(finished);
        // If A awaits B and B awaits C, the end of C resumes B. A follows only if B then runs to
        // its end; if B waits again, the chain stops here.
        if (child == nullptr || !child->handle.done()) {
            return;
        }
        auto parent = std::find_if(_entries.begin(), _entries.end(), [finished](const Entry& entry) {
            return !entry.stopped && !entry.handle.done() && entry.ownerLife->target != nullptr &&
                   entry.handle.promise().waitKind == WaitKind::Routine &&
                   entry.handle.promise().awaitedRoutine == finished;
        });
        if (parent == _entries.end()) {
            return;
        }
        const size_t parentIndex = static_cast<size_t>(parent - _entries.begin());
        finished = parent->id;
        Resume(parentIndex);
    }
}

void RoutineScheduler::CompactUnlessRunning() {
    if (_runDepth == 0) {
        Compact();
    }
}

void RoutineScheduler::Compact() {
    std::erase_if(_entries, [](Entry& entry) {
        const bool finished = entry.stopped || entry.handle.done() || entry.ownerLife->target == nullptr;
        if (finished) {
            // The frame goes together with its entry, so neither the destructor nor DestroyAll
            // meets the handle again. The remaining entries keep their start order.
            entry.handle.destroy();
        }
        return finished;
    });
}

}  // namespace rw
