/*
 * Turns each co_await in a routine into a record on its promise: the kind of wait, the frame it
 * began and the time or condition that ends it. Resuming is left to the holder of the coroutine
 * handle. Awaiting a child also starts it, which needs scheduler and owner set on the promise
 * beforehand.
 */
#include "platform/core/Routine.h"

#include "platform/core/Log.h"
#include "platform/core/RoutineScheduler.h"
#include "platform/core/Time.h"

namespace rw {

void Routine::promise_type::unhandled_exception() {
    // Game code never throws; if something below it does, the routine ends here and the game goes on.
    Log::Error("A routine ended with an exception; it was stopped.");
}

void Routine::promise_type::BeginWait(WaitKind kind) {
    waitKind = kind;
    waitFrame = Time::frameCount;
}

coro::suspend_always Routine::promise_type::await_transform(WaitForSeconds wait) {
    BeginWait(WaitKind::GameTime);
    resumeAt = Time::time + wait.seconds;
    return {};
}

coro::suspend_always Routine::promise_type::await_transform(WaitForSecondsRealtime wait) {
    BeginWait(WaitKind::RealTime);
    resumeAt = Time::unscaledTime + wait.seconds;
    return {};
}

coro::suspend_always Routine::promise_type::await_transform(WaitUntil wait) {
    BeginWait(WaitKind::Condition);
    condition = std::move(wait.condition);
    // WaitUntil and WaitWhile share one wait kind and differ only in the result that ends them.
    conditionWanted = true;
    return {};
}

coro::suspend_always Routine::promise_type::await_transform(WaitWhile wait) {
    BeginWait(WaitKind::Condition);
    condition = std::move(wait.condition);
    conditionWanted = false;
    return {};
}

coro::suspend_always Routine::promise_type::await_transform(NextFrame) {
    BeginWait(WaitKind::NextFrame);
    return {};
}

Routine::promise_type::ChildAwaiter Routine::promise_type::await_transform(Routine child) {
    BeginWait(WaitKind::Routine);
    awaitedRoutine = (scheduler != nullptr && owner != nullptr) ? scheduler->Start(*owner, std::move(child)) : 0;
    const bool finished = scheduler == nullptr || awaitedRoutine == 0 || scheduler->HasFinished(awaitedRoutine);
    // A finished child makes the awaiter ready, so the coroutine runs on without suspending and
    // must not look as if it were waiting.
    if (finished) {
        waitKind = WaitKind::None;
    }
    return ChildAwaiter{finished};
}

}  // namespace rw
