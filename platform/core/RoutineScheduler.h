#pragma once

#include <memory>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace rw {

// Runs the routines of one scene in the order they were started. Routines are resumed only in the routine phase
// of the frame (and once when started); a routine whose owner is gone is dropped without being resumed.
// A routine awaiting another (`co_await Child()`) resumes in the same pass in which the awaited one finishes, and
// stopping it stops the one it awaits. A stopped routine's frame is destroyed at once outside the routine phase
// (inside it, at the end of the phase), so no frame outlives its owner.
class RoutineScheduler {
public:
    RoutineScheduler() = default;
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    RoutineId Start(Component& owner, Routine routine);
    void Stop(RoutineId id);
    void StopAllOf(const Component& owner);
    bool IsRunning(RoutineId id) const;
    // Ran to its end (not stopped, not dropped with its owner).
    bool HasFinished(RoutineId id) const;
    size_t RunningCount() const;
    // Destroys every frame, running or not (the scene's teardown, while the owners still exist).
    void DestroyAll();

    // The routine phase of a frame: resumes every routine whose wait is over.
    void Run();

private:
    struct Entry {
        RoutineId id;
        Routine::Handle handle;
        const Component* owner;
        std::shared_ptr<ObjectHandle> ownerLife;
        bool stopped = false;
    };

    bool IsReady(const Routine::promise_type& promise) const;
    void Resume(size_t index);
    // Resumes whoever awaits the routine at `index` once it has finished, up the chain of awaiting parents.
    void ResumeAwaitingParents(size_t index);
    Entry* FindEntry(RoutineId id);
    void CompactUnlessRunning();
    void Compact();

    std::vector<Entry> _entries;
    RoutineId _nextId = 1;
    int _runDepth = 0;
};

}  // namespace rw
