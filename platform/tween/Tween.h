#pragma once

#include "platform/tween/EaseCurve.h"
#include "platform/tween/TweenHandle.h"

namespace rw {

// A handle to one tween: one property of one target animated to an end value. Made by the Tweens functions; a
// default-constructed handle is empty.
class Tween : public TweenHandle<Tween> {
public:
    Tween() = default;

    // The default is Ease::OutQuad (Linear for shakes).
    Tween SetEase(Ease ease) const;

private:
    friend class Tweens;
    friend class TweenSequence;
    explicit Tween(std::weak_ptr<TweenCore> core) : TweenHandle(std::move(core)) {}
};

}  // namespace rw
