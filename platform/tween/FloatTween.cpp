#include "platform/tween/FloatTween.h"

namespace rw {

FloatTween::FloatTween(std::function<float()> getter, std::function<void(float)> setter, float endValue)
    : _getter(std::move(getter)), _setter(std::move(setter)), _end(endValue) {}

void FloatTween::Begin() {
    _start = _getter ? _getter() : _end;
}

void FloatTween::Apply(float progress) {
    if (!_setter) {
        return;
    }
    // The ends are written as given, never as a sum that rounds: the car tests its speed against the cruising
    // speed with ==.
    if (progress == 1.0f) {
        _setter(_end);
    } else if (progress == 0.0f) {
        _setter(_start);
    } else {
        _setter(_start + (_end - _start) * progress);
    }
}

}  // namespace rw
