#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/splines/ControlPoint.h"
#include "platform/splines/Spline.h"
#include "platform/splines/SplineFollower.h"

namespace rw {
namespace {

// The fixed-step callback, reachable from the benchmark without stepping a whole scene around it.
class SteppedFollower : public SplineFollower {
public:
    using SplineFollower::FixedUpdate;
};

// A winding, climbing road of ten points, about 100 m long.
Spline* MakeTenPointRoad(Scene& scene, SceneObject* parent = nullptr) {
    SceneObject* object = scene.CreateObject("Road", parent);
    Spline* spline = object->AddComponent<Spline>();
    for (int i = 0; i < 10; ++i) {
        SceneObject* point = scene.CreateObject("Point" + std::to_string(i), object);
        const float along = static_cast<float>(i);
        point->transform().SetLocalPosition({6.0f * std::sin(along), 0.5f * along, 11.0f * along});
        point->AddComponent<ControlPoint>();
    }
    return spline;
}

SteppedFollower* MakeFollower(Scene& scene, Spline* spline) {
    auto* follower = scene.CreateObject("Car")->AddComponent<SteppedFollower>();
    follower->SetSpline(spline, 0.0f, Spline::Direction::Forward);
    follower->speed = 8.0f;
    follower->AddTrigger("Waiting", 0.5f, PositionTrigger::Directions::Both);
    return follower;
}

void Drive(benchmark::State& state, SteppedFollower& follower, SceneObject* lift) {
    Time::deltaTime = Time::fixedDeltaTime;
    float height = 0.0f;
    for (auto _ : state) {
        if (lift != nullptr) {
            height += 0.01f;
            lift->transform().SetPosition({0.0f, height, 0.0f});
        }
        follower.FixedUpdate();
        if (follower.position >= 1.0f) {
            follower.position = 0.0f;
        }
    }
    benchmark::DoNotOptimize(follower.transform().position());
}

// One fixed step of the car on a road that stands still: the shape comes from the cache.
void FollowerFixedStepOnTenPointSpline(benchmark::State& state) {
    Time::Reset();
    Scene scene;
    SteppedFollower* follower = MakeFollower(scene, MakeTenPointRoad(scene));
    Drive(state, *follower, nullptr);
}
BENCHMARK(FollowerFixedStepOnTenPointSpline);

// The same on a road carried by a lift that moves every step, so the shape is rebuilt every step.
void FollowerFixedStepOnMovingTenPointSpline(benchmark::State& state) {
    Time::Reset();
    Scene scene;
    SceneObject* lift = scene.CreateObject("Lift");
    SteppedFollower* follower = MakeFollower(scene, MakeTenPointRoad(scene, lift));
    Drive(state, *follower, lift);
}
BENCHMARK(FollowerFixedStepOnMovingTenPointSpline);

void NearestPointOnTenPointSpline(benchmark::State& state) {
    Time::Reset();
    Scene scene;
    const Spline* spline = MakeTenPointRoad(scene);
    std::vector<Vector3> asked;
    for (int i = 0; i < 64; ++i) {
        const float along = static_cast<float>(i) * 1.6f;
        asked.emplace_back(8.0f * std::cos(along), 2.0f, along * 1.5f);
    }
    size_t next = 0;
    for (auto _ : state) {
        float relative = 0.0f;
        benchmark::DoNotOptimize(spline->GetNearestPoint(asked[next], relative));
        benchmark::DoNotOptimize(relative);
        next = (next + 1) % asked.size();
    }
}
BENCHMARK(NearestPointOnTenPointSpline);

}  // namespace
}  // namespace rw
