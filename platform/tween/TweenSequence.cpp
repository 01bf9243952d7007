/*
 * Forwards each building step of a sequence handle to the SequenceCore behind it, which holds the
 * timeline. Every step locks the weak handle first, which keeps the core alive for the length of
 * the call, and does nothing when the lock comes back empty. Each builder returns a copy of the
 * same handle, so a chained expression keeps adding to one timeline, in the order of the calls.
 */
#include "platform/tween/TweenSequence.h"

#include "platform/tween/SequenceCore.h"

namespace rw {

namespace {
// The cast is unchecked, so a core of another type would be undefined behaviour. The pointer is
// borrowed: it holds only while the caller keeps its shared_ptr.
SequenceCore* AsSequence(const std::shared_ptr<TweenCore>& core) {
    return static_cast<SequenceCore*>(core.get());
}
}  // namespace

// A TweenSequence handle is only ever made around a SequenceCore, so the casts below hold.

TweenSequence TweenSequence::Append(const Tween& tween) const {
    if (const auto core = Lock()) {
        // The tween being placed is locked as well; if its handle is empty or expired, Place is
        // handed nullptr.
        AsSequence(core)->Place(tween.Lock(), SequenceCore::Placement::Append);
    }
    return *this;
}

TweenSequence TweenSequence::Append(const TweenSequence& sequence) const {
    if (const auto core = Lock()) {
        AsSequence(core)->Place(sequence.Lock(), SequenceCore::Placement::Append);
    }
    return *this;
}

TweenSequence TweenSequence::Join(const Tween& tween) const {
    if (const auto core = Lock()) {
        AsSequence(core)->Place(tween.Lock(), SequenceCore::Placement::Join);
    }
    return *this;
}

TweenSequence TweenSequence::Join(const TweenSequence& sequence) const {
    if (const auto core = Lock()) {
        AsSequence(core)->Place(sequence.Lock(), SequenceCore::Placement::Join);
    }
    return *this;
}

TweenSequence TweenSequence::Insert(float atSeconds, const Tween& tween) const {
    if (const auto core = Lock()) {
        AsSequence(core)->Place(tween.Lock(), SequenceCore::Placement::Insert, atSeconds);
    }
    return *this;
}

TweenSequence TweenSequence::Insert(float atSeconds, const TweenSequence& sequence) const {
    if (const auto core = Lock()) {
        AsSequence(core)->Place(sequence.Lock(), SequenceCore::Placement::Insert, atSeconds);
    }
    return *this;
}

TweenSequence TweenSequence::AppendInterval(float seconds) const {
    if (const auto core = Lock()) {
        AsSequence(core)->AppendInterval(seconds);
    }
    return *this;
}

TweenSequence TweenSequence::AppendCallback(std::function<void()> callback) const {
    if (const auto core = Lock()) {
        // With an empty handle the callback is dropped here and never runs.
        AsSequence(core)->PlaceCallback(std::move(callback), SequenceCore::Placement::Append);
    }
    return *this;
}

TweenSequence TweenSequence::InsertCallback(float atSeconds, std::function<void()> callback) const {
    if (const auto core = Lock()) {
        AsSequence(core)->PlaceCallback(std::move(callback), SequenceCore::Placement::Insert, atSeconds);
    }
    return *this;
}

float TweenSequence::Duration() const {
    const auto core = Lock();
    // duration() belongs to TweenCore, so this needs no cast.
    return core ? core->duration() : 0.0f;
}

}  // namespace rw
