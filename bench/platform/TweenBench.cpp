/*
 * Times the tween system under a load of TweenCount tweens: the animation call alone for one kind
 * of tween, a whole scene step, and the making and finishing of short tweens. StartTweens fills
 * the scene for the first two, which then run one step before the timed loop so that first-frame
 * work stays outside it. Time is shared static state, so the benchmarks reset it before and after
 * their run.
 */
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/tween/TweenSystem.h"
#include "platform/tween/Tweens.h"

namespace rw {
namespace {

constexpr int TweenCount = 1000;

// Target of the Float kind: a plain member animated through a member pointer, without a Transform
// being written.
struct Gauge : Component {
    float value = 0.0f;
};

// The values travel as integer benchmark arguments and are cast back. A new kind needs a case in
// StartTweens and an Arg in the registration.
enum class Kind { LocalMove, Float, Rotate, RelativeTurn, ShakeScale, InSequences };

// One thousand tweens that never end, each on its own object, so every frame moves all of them.
void StartTweens(Scene& scene, Kind kind) {
    for (int i = 0; i < TweenCount; ++i) {
        SceneObject* object = scene.CreateObject("Tweened");
        Transform& t = object->transform();
        // Runs through 0 to 6 and starts over (i = 9 gives 2), so neighbouring tweens get
        // different end values.
        const float step = static_cast<float>(i % 7);
        switch (kind) {
            case Kind::LocalMove:
                Tweens::LocalMove(t, Vector3(step, 1.0f, -step), 1.0f).SetLoops(-1, LoopType::Yoyo);
                break;
            case Kind::Float:
                Tweens::To(*object->AddComponent<Gauge>(), &Gauge::value, 8.0f + step, 1.0f)
                    .SetLoops(-1, LoopType::Yoyo);
                break;
            case Kind::Rotate:
                Tweens::LocalRotate(t, Vector3(-60.0f, 10.0f * step, 0.0f), 0.6f).SetLoops(-1, LoopType::Yoyo);
                break;
            case Kind::RelativeTurn:
                // A full turn ends in the orientation it began with, so with linear easing the
                // restart continues the motion without a jump.
                Tweens::LocalRotate(t, Vector3(0.0f, 360.0f, 0.0f), 12.0f, RotateMode::WorldAxisAdd)
                    .SetEase(Ease::Linear)
                    .SetLoops(-1, LoopType::Restart);
                break;
            case Kind::ShakeScale:
                Tweens::ShakeScale(t, 0.2f, 1.0f, 10, 90.0f, true, ShakeRandomness::Full).SetLoops(-1);
                break;
            case Kind::InSequences:
                // The two halves run one after the other, 0.5 s each, so one loop lasts 1 s like
                // that of the plain move.
                Tweens::Sequence()
                    .Append(Tweens::LocalMoveY(t, 10.0f, 0.5f))
                    .Append(Tweens::ScaleY(t, 2.0f, 0.5f))
                    .SetLoops(-1, LoopType::Yoyo);
                break;
        }
    }
}

// The tween phase of one frame alone.
void TweenPhaseOfThousandTweens(benchmark::State& state) {
    Time::Reset();
    Scene scene;
    StartTweens(scene, static_cast<Kind>(state.range(0)));
    scene.Step(1.0f / 60.0f);
    TweenSystem& system = scene.System<TweenSystem>();
    // Animate is called without a scene step here, so the scaled and the unscaled frame time are
    // set by hand.
    Time::deltaTime = 1.0f / 60.0f;
    Time::unscaledDeltaTime = 1.0f / 60.0f;
    for (auto _ : state) {
        system.Animate();
    }
    // Read after the loop, so tweens that had ended during the run would be missing from the
    // number.
    state.counters["tweens"] = static_cast<double>(system.ActiveCount());
    Time::Reset();
}
BENCHMARK(TweenPhaseOfThousandTweens)
    ->ArgName("kind")
    ->Arg(static_cast<int>(Kind::LocalMove))
    ->Arg(static_cast<int>(Kind::Float))
    ->Arg(static_cast<int>(Kind::Rotate))
    ->Arg(static_cast<int>(Kind::RelativeTurn))
    ->Arg(static_cast<int>(Kind::ShakeScale))
    ->Arg(static_cast<int>(Kind::InSequences))
    ->Unit(benchmark::kMicrosecond);

// A whole headless frame of a scene whose only work is the thousand local moves.
void FrameOfThousandTweens(benchmark::State& state) {
    Time::Reset();
    Scene scene;
    StartTweens(scene, Kind::LocalMove);
    scene.Step(1.0f / 60.0f);
    for (auto _ : state) {
        scene.Step(1.0f / 60.0f);
    }
    Time::Reset();
}
BENCHMARK(FrameOfThousandTweens)->Unit(benchmark::kMicrosecond);

// Making a thousand tweens in one frame and running them to their end, as a level full of coins being shaken.
void MakeAndFinishThousandTweens(benchmark::State& state) {
    Time::Reset();
    Scene scene;
    std::vector<Transform*> targets;
    for (int i = 0; i < TweenCount; ++i) {
        targets.push_back(&scene.CreateObject("Coin")->transform());
    }
    for (auto _ : state) {
        for (Transform* target : targets) {
            // With a duration of 0 the single step below is enough to finish them, so tweens do
            // not pile up over the iterations.
            Tweens::ScaleY(*target, 2.0f, 0.0f);
        }
        scene.Step(1.0f / 60.0f);
    }
    Time::Reset();
}
BENCHMARK(MakeAndFinishThousandTweens)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace rw
