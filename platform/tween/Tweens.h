#pragma once

#include <cstdint>
#include <functional>

#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenOptions.h"
#include "platform/tween/TweenSequence.h"

namespace rw {

class Component;
class Scene;
class SceneObject;
class Transform;

// Makes tweens. Each plays at once in the scene of its target, on game time, with ease out-quad and no delay, and
// dies with its target; the returned handle sets the rest:
//
//   Tweens::LocalRotate(*rotationPart, target, 0.5f).SetLink(*this).OnComplete([this] { MotionDone(); });
//   Tweens::LocalRotate(preview, Vector3(0, 360, 0), 12.0f, RotateMode::WorldAxisAdd)
//       .SetEase(Ease::Linear).SetLoops(-1, LoopType::Restart);
//
// A target outside any scene (a template) is reported and gets an empty handle. Start values are read when a
// tween's delay is over.
class Tweens {
public:
    Tweens() = delete;

    // A float through a getter and a setter, dying with `target` (the object the setter writes to).
    static Tween To(const Component& target, std::function<float()> getter, std::function<void(float)> setter,
                    float endValue, float duration);
    static Tween To(const SceneObject& target, std::function<float()> getter, std::function<void(float)> setter,
                    float endValue, float duration);
    // A public float field of a component: Tweens::To(group, &CanvasGroup::alpha, 0.0f, 0.2f).
    template <class T>
    static Tween To(T& target, float T::*field, float endValue, float duration);
    // A float behind a component's accessors: Tweens::To(follower, &SplineFollower::speed,
    // &SplineFollower::SetSpeed, 8.0f, 1.0f).
    template <class T>
    static Tween To(T& target, float (T::*getter)() const, void (T::*setter)(float), float endValue, float duration);
    // Without a target, in the active scene: the getter and setter must stay valid for the tween's life (or the
    // tween be linked to what they reach).
    static Tween To(std::function<float()> getter, std::function<void(float)> setter, float endValue, float duration);

    static Tween Move(Transform& target, const Vector3& endPosition, float duration);
    static Tween LocalMove(Transform& target, const Vector3& endPosition, float duration);
    static Tween LocalMoveX(Transform& target, float endX, float duration);
    static Tween LocalMoveY(Transform& target, float endY, float duration);
    static Tween LocalMoveZ(Transform& target, float endZ, float duration);

    // World rotation: with RotateMode::Fast to the Euler angles the shortest way, otherwise by them. A root reads
    // back the angles exactly as its local ones.
    static Tween Rotate(Transform& target, const Vector3& eulerDegrees, float duration,
                        RotateMode mode = RotateMode::Fast);
    // Local rotation: with RotateMode::Fast to the Euler angles the shortest way, ending on exactly those angles;
    // otherwise by them, full turns included, the angles accumulating where the turn adds onto them.
    static Tween LocalRotate(Transform& target, const Vector3& eulerDegrees, float duration,
                             RotateMode mode = RotateMode::Fast);

    static Tween Scale(Transform& target, const Vector3& endScale, float duration);
    static Tween Scale(Transform& target, float endUniformScale, float duration);
    static Tween ScaleX(Transform& target, float endX, float duration);
    static Tween ScaleY(Transform& target, float endY, float duration);
    static Tween ScaleZ(Transform& target, float endZ, float duration);

    // Shakes the local scale around what it is and back (see ScaleShakeTween): `strength` is the largest offset on
    // each axis, `vibrato` jolts per second, `randomness` degrees (0 to 180, Harmonic only). Eases linearly.
    static Tween ShakeScale(Transform& target, float duration, float strength = 1.0f, int32_t vibrato = 10,
                            float randomness = 90.0f, bool fadeOut = true,
                            ShakeRandomness mode = ShakeRandomness::Harmonic);
    static Tween ShakeScale(Transform& target, float duration, const Vector3& strength, int32_t vibrato = 10,
                            float randomness = 90.0f, bool fadeOut = true,
                            ShakeRandomness mode = ShakeRandomness::Harmonic);

    // An empty sequence in the active scene (or the one given), playing at once: fill it in the same frame.
    static TweenSequence Sequence();
    static TweenSequence Sequence(Scene& scene);

    // Kills the tweens whose target is exactly this object (also inside sequences); returns how many.
    static int32_t KillTweensOf(const Component& target, bool complete = false);
    static int32_t KillTweensOf(const SceneObject& target, bool complete = false);
};

template <class T>
Tween Tweens::To(T& target, float T::*field, float endValue, float duration) {
    // The tween checks its target before every call, so the Refs below are never empty when used.
    const Ref<T> owner(&target);
    return To(
        target, [owner, field] { return (*owner).*field; }, [owner, field](float value) { (*owner).*field = value; },
        endValue, duration);
}

template <class T>
Tween Tweens::To(T& target, float (T::*getter)() const, void (T::*setter)(float), float endValue, float duration) {
    const Ref<T> owner(&target);
    return To(
        target, [owner, getter] { return ((*owner).*getter)(); },
        [owner, setter](float value) { ((*owner).*setter)(value); }, endValue, duration);
}

}  // namespace rw
