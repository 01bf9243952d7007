/*
 * Turns each public call into a tween object, gives it its duration and hands it to the
 * TweenSystem of a scene, returning a weak handle. The scene comes from the target, or is the
 * active one when there is no target; without a scene an error is logged and the handle is empty.
 * Vector and rotation calls first pass through StartVector and StartRotation, which choose the
 * tween class and its options, and all of them end in Start. The kill functions only look for a
 * system that is already there.
 */
#include "platform/tween/Tweens.h"

#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/tween/FloatTween.h"
#include "platform/tween/RelativeRotationTween.h"
#include "platform/tween/RotationTween.h"
#include "platform/tween/ScaleShakeTween.h"
#include "platform/tween/SequenceCore.h"
#include "platform/tween/TransformVectorTween.h"
#include "platform/tween/TweenSystem.h"

namespace rw {

namespace {

// Logs the failure itself, so callers need only pass the nullptr on. The name is a parameter
// because a component takes it from its game object, while a scene object has its own.
TweenSystem* SystemIn(Scene* scene, const std::string& targetName) {
    if (scene == nullptr) {
        Log::Error("Tweens: '" + targetName + "' is not in a scene; no tween was made.");
        return nullptr;
    }
    return &scene->System<TweenSystem>();
}

TweenSystem* SystemOf(const Component& target) {
    return SystemIn(target.scene(), target.gameObject().name);
}
TweenSystem* SystemOf(const SceneObject& target) {
    return SystemIn(target.scene(), target.name);
}

// Plays `tween` in `system`; its target, if any, is set already.
std::weak_ptr<TweenCore> Start(TweenSystem* system, std::shared_ptr<TweenCore> tween, float duration) {
    // The reason has been logged by SystemIn; the unused tween is released on return.
    if (system == nullptr) {
        return {};
    }
    tween->SetDuration(duration);
    // Taken before the move below: afterwards `tween` is empty and a weak_ptr made from it would
    // never lock. From then on the system's list keeps the tween alive, not the caller's handle.
    std::weak_ptr<TweenCore> handle = tween;
    system->Add(std::move(tween));
    return handle;
}

std::weak_ptr<TweenCore> StartVector(Transform& target, TransformVectorTween::Property property,
                                     TransformVectorTween::Axes axes, const Vector3& end, float duration) {
    // The tween is built even when the target has no scene; Start then discards it.
    return Start(SystemOf(target), std::make_shared<TransformVectorTween>(target, property, axes, end), duration);
}

std::weak_ptr<TweenCore> StartRotation(Transform& target, const Vector3& degrees, float duration, RotateMode mode,
                                       bool world) {
    std::shared_ptr<TweenCore> tween;
    // Fast names the angles to end on, while the two add modes name a turn to make, hence the
    // separate classes.
    if (mode == RotateMode::Fast) {
        tween = std::make_shared<RotationTween>(target, degrees,
                                                world ? RotationTween::Frame::World : RotationTween::Frame::Local);
    } else {
        // Two independent choices: `world` picks the frame and `mode` the axes of the turn. Rotate
        // with LocalAxisAdd, for example, gives Frame::World with Axes::Own.
        tween = std::make_shared<RelativeRotationTween>(
            target, degrees, world ? RelativeRotationTween::Frame::World : RelativeRotationTween::Frame::Local,
            mode == RotateMode::LocalAxisAdd ? RelativeRotationTween::Axes::Own : RelativeRotationTween::Axes::Parent);
    }
    return Start(SystemOf(target), std::move(tween), duration);
}

using Property = TransformVectorTween::Property;
using Axes = TransformVectorTween::Axes;

}  // namespace

Tween Tweens::To(const Component& target, std::function<float()> getter, std::function<void(float)> setter,
                 float endValue, float duration) {
    auto tween = std::make_shared<FloatTween>(std::move(getter), std::move(setter), endValue);
    // FloatTween is given only its functions and end value, so the target has to be set by hand,
    // before the tween enters the system. Without it the tween would not end with the object its
    // setter writes to, and KillTweensOf would not find it.
    tween->SetTarget(target);
    return Tween(Start(SystemOf(target), std::move(tween), duration));
}

Tween Tweens::To(const SceneObject& target, std::function<float()> getter, std::function<void(float)> setter,
                 float endValue, float duration) {
    auto tween = std::make_shared<FloatTween>(std::move(getter), std::move(setter), endValue);
    tween->SetTarget(target);
    return Tween(Start(SystemOf(target), std::move(tween), duration));
}

Tween Tweens::To(std::function<float()> getter, std::function<void(float)> setter, float endValue, float duration) {
    // With no target to lead to a scene, the tween joins whichever scene is active at the time of
    // the call.
    Scene* scene = Scene::Active();
    if (scene == nullptr) {
        Log::Error("Tweens: no scene is running; no tween was made.");
        return Tween();
    }
    // No target is set, so KillTweensOf cannot pick this tween out; it is stopped through its
    // handle, a link or KillAll.
    auto tween = std::make_shared<FloatTween>(std::move(getter), std::move(setter), endValue);
    return Tween(Start(&scene->System<TweenSystem>(), std::move(tween), duration));
}

Tween Tweens::Move(Transform& target, const Vector3& endPosition, float duration) {
    return Tween(StartVector(target, Property::Position, Axes::All, endPosition, duration));
}

Tween Tweens::LocalMove(Transform& target, const Vector3& endPosition, float duration) {
    return Tween(StartVector(target, Property::LocalPosition, Axes::All, endPosition, duration));
}

// The end vector is a full Vector3 whatever the axis, and Axes::X marks the component that carries
// the value: an endX of 2 is passed as (2, 0, 0). The other single-axis moves and scales work the
// same way.
Tween Tweens::LocalMoveX(Transform& target, float endX, float duration) {
    return Tween(StartVector(target, Property::LocalPosition, Axes::X, Vector3(endX, 0.0f, 0.0f), duration));
}

Tween Tweens::LocalMoveY(Transform& target, float endY, float duration) {
    return Tween(StartVector(target, Property::LocalPosition, Axes::Y, Vector3(0.0f, endY, 0.0f), duration));
}

Tween Tweens::LocalMoveZ(Transform& target, float endZ, float duration) {
    return Tween(StartVector(target, Property::LocalPosition, Axes::Z, Vector3(0.0f, 0.0f, endZ), duration));
}

// Differs from LocalRotate only in the last argument, which selects the world frame in every mode.
Tween Tweens::Rotate(Transform& target, const Vector3& eulerDegrees, float duration, RotateMode mode) {
    return Tween(StartRotation(target, eulerDegrees, duration, mode, true));
}

Tween Tweens::LocalRotate(Transform& target, const Vector3& eulerDegrees, float duration, RotateMode mode) {
    return Tween(StartRotation(target, eulerDegrees, duration, mode, false));
}

Tween Tweens::Scale(Transform& target, const Vector3& endScale, float duration) {
    return Tween(StartVector(target, Property::LocalScale, Axes::All, endScale, duration));
}

// One number becomes the end value of all three axes, 1.5 giving (1.5, 1.5, 1.5), so even a
// non-uniform scale ends uniform.
Tween Tweens::Scale(Transform& target, float endUniformScale, float duration) {
    return Scale(target, Vector3(endUniformScale, endUniformScale, endUniformScale), duration);
}

Tween Tweens::ScaleX(Transform& target, float endX, float duration) {
    return Tween(StartVector(target, Property::LocalScale, Axes::X, Vector3(endX, 0.0f, 0.0f), duration));
}

Tween Tweens::ScaleY(Transform& target, float endY, float duration) {
    return Tween(StartVector(target, Property::LocalScale, Axes::Y, Vector3(0.0f, endY, 0.0f), duration));
}

Tween Tweens::ScaleZ(Transform& target, float endZ, float duration) {
    return Tween(StartVector(target, Property::LocalScale, Axes::Z, Vector3(0.0f, 0.0f, endZ), duration));
}

// The same largest offset goes to each axis: a strength of 0.2 becomes (0.2, 0.2, 0.2).
Tween Tweens::ShakeScale(Transform& target, float duration, float strength, int32_t vibrato, float randomness,
                         bool fadeOut, ShakeRandomness mode) {
    return ShakeScale(target, duration, Vector3(strength, strength, strength), vibrato, randomness, fadeOut, mode);
}

Tween Tweens::ShakeScale(Transform& target, float duration, const Vector3& strength, int32_t vibrato, float randomness,
                         bool fadeOut, ShakeRandomness mode) {
    auto tween = std::make_shared<ScaleShakeTween>(target, strength, vibrato, randomness, fadeOut, mode);
    // Replaces the default out-quad ease, which is already at 0.75 when half the duration has
    // passed and would crowd the jolts into the start. The caller can still set another ease on
    // the returned handle.
    tween->SetEase(Ease::Linear);
    return Tween(Start(SystemOf(target), std::move(tween), duration));
}

TweenSequence Tweens::Sequence() {
    Scene* scene = Scene::Active();
    if (scene == nullptr) {
        Log::Error("Tweens: no scene is running; no sequence was made.");
        return TweenSequence();
    }
    return Sequence(*scene);
}

TweenSequence Tweens::Sequence(Scene& scene) {
    // The timeline is still empty, so its duration starts at 0; what is placed in it later gives
    // it its length.
    return TweenSequence(Start(&scene.System<TweenSystem>(), std::make_shared<SequenceCore>(), 0.0f));
}

int32_t Tweens::KillTweensOf(const Component& target, bool complete) {
    Scene* scene = target.scene();
    // A target outside any scene, or in a scene without a tween system, has nothing to kill: the
    // answer is 0 and, unlike when making a tween, no error is logged.
    TweenSystem* system = scene ? scene->FindSystem<TweenSystem>() : nullptr;
    return system ? system->KillTweensOf(target, complete) : 0;
}

// A scene object and its components are separate targets, so tweens made for one of its components
// are not killed here.
int32_t Tweens::KillTweensOf(const SceneObject& target, bool complete) {
    Scene* scene = target.scene();
    TweenSystem* system = scene ? scene->FindSystem<TweenSystem>() : nullptr;
    return system ? system->KillTweensOf(target, complete) : 0;
}

}  // namespace rw
