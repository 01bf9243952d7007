#pragma once

#include <cstdint>
#include <functional>
#include <utility>

#include "platform/core/Coroutine.h"

namespace rw {

class Component;
class RoutineScheduler;

// Identifies a started routine for StopRoutine; 0 is never a routine.
using RoutineId = uint64_t;

// What a routine can wait for: `co_await WaitForSeconds{1.0f};`.
struct WaitForSeconds {
    float seconds;  // game time: stands still at time scale 0
};
struct WaitForSecondsRealtime {
    float seconds;  // real time, whatever the time scale
};
struct WaitUntil {
    std::function<bool()> condition;  // tested once per frame, from the next frame on
};
struct WaitWhile {
    std::function<bool()> condition;
};
struct NextFrame {};

// A timed routine: a coroutine returning Routine, started with Component::StartRoutine, which owns it from then on.
class [[nodiscard]] Routine {
public:
    struct promise_type {
        enum class WaitKind { None, GameTime, RealTime, Condition, NextFrame, Routine };

        WaitKind waitKind = WaitKind::None;
        double resumeAt = 0.0;
        int64_t waitFrame = 0;
        std::function<bool()> condition;
        bool conditionWanted = true;
        RoutineId awaitedRoutine = 0;
        RoutineScheduler* scheduler = nullptr;
        Component* owner = nullptr;

        Routine get_return_object() { return Routine(coro::coroutine_handle<promise_type>::from_promise(*this)); }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        coro::suspend_always await_transform(WaitForSeconds wait);
        coro::suspend_always await_transform(WaitForSecondsRealtime wait);
        coro::suspend_always await_transform(WaitUntil wait);
        coro::suspend_always await_transform(WaitWhile wait);
        coro::suspend_always await_transform(NextFrame wait);
        // Waits for a routine started by `co_await Child()`; no wait at all when it finished at once.
        struct ChildAwaiter {
            bool finished;
            bool await_ready() const noexcept { return finished; }
            void await_suspend(coro::coroutine_handle<>) const noexcept {}
            void await_resume() const noexcept {}
        };
        // Runs another routine for the same owner and resumes once it has finished, in the same routine pass.
        ChildAwaiter await_transform(Routine child);

    private:
        void BeginWait(WaitKind kind);
    };
    using Handle = coro::coroutine_handle<promise_type>;

    Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, nullptr)) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Destroy();
            _handle = std::exchange(other._handle, nullptr);
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Destroy(); }

    // Hands the coroutine to the scheduler.
    Handle Release() { return std::exchange(_handle, nullptr); }

private:
    explicit Routine(Handle handle) : _handle(handle) {}
    void Destroy() {
        if (_handle) {
            _handle.destroy();
            _handle = nullptr;
        }
    }
    Handle _handle;
};

}  // namespace rw
