/*
 * Measures two costs of the scene core: raising an event to ten listeners, and stepping a scene of
 * a thousand components that each do a small update. Objects are set up before the timed loops, so
 * only the raise or the step is measured.
 */
#include <benchmark/benchmark.h>

#include "platform/core/Event.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"

namespace rw {
namespace {

struct Listener : Component {
    int heard = 0;
    void Heard(int value) { heard += value; }
};

struct Spinner : Component {
    float angle = 0.0f;

protected:
    void Update() override { angle += 90.0f * Time::deltaTime; }
};

Event<int> g_benchEvent{"Bench.OnValue"};

void EventRaiseWithTenSubscribers(benchmark::State& state) {
    Scene scene;
    std::vector<Listener*> listeners;
    for (int i = 0; i < 10; ++i) {
        Listener* listener = scene.CreateObject("Listener")->AddComponent<Listener>();
        g_benchEvent.Subscribe<&Listener::Heard>(listener);
        listeners.push_back(listener);
    }
    for (auto _ : state) {
        g_benchEvent.Raise(1);
    }
    // Uses the sum the listeners built up, so the compiler cannot drop the calls as having no
    // effect.
    benchmark::DoNotOptimize(listeners.front()->heard);
    // The event is global and outlives this scene, so it is emptied for the next run to start with
    // its own ten subscribers.
    g_benchEvent.Clear();
}
BENCHMARK(EventRaiseWithTenSubscribers);

void FrameOfThousandObjects(benchmark::State& state) {
    Time::Reset();
    Scene scene;
    for (int i = 0; i < 1000; ++i) {
        scene.CreateObject("Spinner")->AddComponent<Spinner>();
    }
    // One frame before the timing keeps the work of the first step out of the measurement.
    scene.Step(1.0f / 60.0f);
    for (auto _ : state) {
        scene.Step(1.0f / 60.0f);
    }
}
BENCHMARK(FrameOfThousandObjects)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace rw
