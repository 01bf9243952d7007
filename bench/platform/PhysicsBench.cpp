#include <benchmark/benchmark.h>

#include <string>

#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"

namespace rw {
namespace {

// Counts what the car drives through, so the benchmark can show that it really meets the volumes.
struct EnterCounter : Component {
    int64_t enters = 0;

protected:
    void OnTriggerEnter(Collider&) override { ++enters; }
};

// A long level: 300 static trigger volumes 3 units apart along the road (border volumes, coins, mechanism entries),
// and the car, a kinematic body with its box collider on a child, driven through them at 8 units a second as the
// spline follower would. One iteration is one physics step.
void PhysicsStepWith300VolumesAndAKinematicCar(benchmark::State& state) {
    Time::Reset();
    Scene scene;
    constexpr int Volumes = 300;
    constexpr float Spacing = 3.0f;
    for (int i = 0; i < Volumes; ++i) {
        SceneObject* volume = scene.CreateObject("Volume" + std::to_string(i));
        volume->transform().SetPosition(Vector3(0.0f, 0.5f, Spacing * static_cast<float>(i)));
        auto* box = volume->AddComponent<BoxCollider>();
        box->SetSize(Vector3(6.0f, 3.0f, 0.5f));
        box->SetTrigger(true);
    }
    SceneObject* car = scene.CreateObject("Car");
    auto* body = car->AddComponent<RigidBody>();
    body->SetKinematic(true);
    body->SetInterpolation(RigidBody::Interpolation::Interpolate);
    body->SetCollisionDetection(RigidBody::CollisionDetection::ContinuousDynamic);
    auto* counter = car->AddComponent<EnterCounter>();
    SceneObject* shell = scene.CreateObject("Body", car);
    shell->tag = "Vehicle";
    shell->AddComponent<BoxCollider>()->SetSize(Vector3(1.8f, 1.4f, 4.0f));

    PhysicsWorld& physics = scene.System<PhysicsWorld>();
    const float perStep = 8.0f * Time::fixedDeltaTime;
    const float roadLength = Spacing * static_cast<float>(Volumes);
    float z = 0.0f;
    physics.FixedStep(Time::fixedDeltaTime);
    for (auto _ : state) {
        z += perStep;
        if (z > roadLength) {
            z = 0.0f;
        }
        body->MovePosition(Vector3(0.0f, 0.7f, z));
        physics.FixedStep(Time::fixedDeltaTime);
    }
    state.counters["entersPerStep"] =
        benchmark::Counter(static_cast<double>(counter->enters), benchmark::Counter::kAvgIterations);
}
BENCHMARK(PhysicsStepWith300VolumesAndAKinematicCar)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace rw
