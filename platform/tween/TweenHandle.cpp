/*
 * Forwards calls from game code to a tween core that the handle does not own. Each call goes
 * through Lock, so on an empty, completed or killed handle the setters change nothing and the
 * queries answer false. Setters return self() either way, so a chain of calls needs no checks.
 */
#include "platform/tween/TweenHandle.h"

#include "platform/tween/Tween.h"
#include "platform/tween/TweenCore.h"
#include "platform/tween/TweenSequence.h"

namespace rw {

template <class Self>
std::shared_ptr<TweenCore> TweenHandle<Self>::Lock() const {
    // The shared pointer keeps the core in memory while the caller uses it, even if its owner lets
    // go meanwhile. A core that is dead but still owned reads as empty.
    std::shared_ptr<TweenCore> core = _core.lock();
    return core && core->IsAlive() ? core : nullptr;
}

template <class Self>
bool TweenHandle<Self>::IsActive() const {
    return Lock() != nullptr;
}

template <class Self>
bool TweenHandle<Self>::IsPlaying() const {
    // A paused top-level tween answers false here while IsActive stays true; inside a sequence the
    // sequence's state decides.
    const std::shared_ptr<TweenCore> core = Lock();
    return core && core->IsPlaying();
}

template <class Self>
Self TweenHandle<Self>::SetDelay(float seconds) const {
    if (const auto core = Lock()) {
        core->SetDelay(seconds);
    }
    return self();
}

template <class Self>
Self TweenHandle<Self>::SetLoops(int32_t loops, LoopType loopType) const {
    if (const auto core = Lock()) {
        core->SetLoops(loops, loopType);
    }
    return self();
}

template <class Self>
Self TweenHandle<Self>::SetUnscaledTime(bool unscaled) const {
    if (const auto core = Lock()) {
        core->SetUnscaledTime(unscaled);
    }
    return self();
}

template <class Self>
Self TweenHandle<Self>::SetLink(const Object& owner) const {
    if (const auto core = Lock()) {
        core->AddLink(owner);
    }
    return self();
}

template <class Self>
Self TweenHandle<Self>::OnComplete(std::function<void()> callback) const {
    if (const auto core = Lock()) {
        core->SetOnComplete(std::move(callback));
    }
    return self();
}

template <class Self>
Self TweenHandle<Self>::OnUpdate(std::function<void()> callback) const {
    if (const auto core = Lock()) {
        core->SetOnUpdate(std::move(callback));
    }
    return self();
}

template <class Self>
void TweenHandle<Self>::Pause() const {
    if (const auto core = Lock()) {
        core->SetPaused(true);
    }
}

template <class Self>
void TweenHandle<Self>::Play() const {
    if (const auto core = Lock()) {
        core->SetPaused(false);
    }
}

template <class Self>
void TweenHandle<Self>::Kill(bool complete) const {
    if (const auto core = Lock()) {
        core->Kill(complete);
    }
}

// The member bodies are in this source file, so both handle types are instantiated here for other
// sources to link against.
template class TweenHandle<Tween>;
template class TweenHandle<TweenSequence>;

}  // namespace rw
