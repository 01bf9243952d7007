#pragma once

#include <functional>

#include "platform/tween/EasedTween.h"

namespace rw {

// A float reached through a getter and a setter: a speed, an anchored position axis, a fill amount, an alpha.
class FloatTween final : public EasedTween {
public:
    FloatTween(std::function<float()> getter, std::function<void(float)> setter, float endValue);

protected:
    void Begin() override;
    void Apply(float progress) override;

private:
    std::function<float()> _getter;
    std::function<void(float)> _setter;
    float _start = 0.0f;
    float _end;
};

}  // namespace rw
