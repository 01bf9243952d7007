/*
 * Owns the tweens of a scene and advances the top-level ones once a frame; a tween with a parent
 * is passed over, since its sequence drives it. A killed tween stays in the list until the sweep
 * at the end of Animate, the one place that removes entries, so indices stay valid while callbacks
 * run.
 */
#include "platform/tween/TweenSystem.h"

#include <algorithm>

#include "platform/core/Time.h"
#include "platform/tween/TweenCore.h"

namespace rw {

TweenSystem::~TweenSystem() = default;

void TweenSystem::Add(std::shared_ptr<TweenCore> tween) {
    if (!tween) {
        return;
    }
    tween->SetSystem(this);
    _tweens.push_back(std::move(tween));
}

void TweenSystem::Animate() {
    // By index, up to the count at the start: callbacks may add tweens, and those wait for the next frame.
    const size_t count = _tweens.size();
    for (size_t i = 0; i < count; ++i) {
        // Refers to the tween, not to its slot in the vector, so it survives a reallocation when a
        // callback adds tweens.
        TweenCore& tween = *_tweens[i];
        if (tween.parent() != nullptr) {
            continue;
        }
        tween.Advance(tween.unscaledTime() ? Time::unscaledDeltaTime : Time::deltaTime);
    }
    std::erase_if(_tweens, [](const std::shared_ptr<TweenCore>& tween) {
        return tween->parent() != nullptr || !tween->IsAlive();
    });
}

int32_t TweenSystem::KillTweensOf(const Object& target, bool complete) {
    int32_t killed = 0;
    const size_t count = _tweens.size();
    for (size_t i = 0; i < count; ++i) {
        TweenCore& tween = *_tweens[i];
        if (tween.parent() == nullptr) {
            // A sequence answers for the tweens inside it, so one entry can add more than 1.
            killed += tween.KillTweensOf(target, complete);
        }
    }
    return killed;
}

void TweenSystem::KillAll(bool complete) {
    const size_t count = _tweens.size();
    for (size_t i = 0; i < count; ++i) {
        TweenCore& tween = *_tweens[i];
        if (tween.parent() == nullptr) {
            tween.Kill(complete);
        }
    }
}

size_t TweenSystem::ActiveCount() const {
    return static_cast<size_t>(std::count_if(_tweens.begin(), _tweens.end(), [](const auto& tween) {
        return tween->parent() == nullptr && tween->IsAlive();
    }));
}

}  // namespace rw
