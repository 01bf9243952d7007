#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Scene.h"
#include "platform/core/Time.h"

namespace rw {
namespace {

class FixedCounter : public Component {
public:
    int fixedSteps = 0;
    int updates = 0;

protected:
    void FixedUpdate() override {
        ++fixedSteps;
        EXPECT_FLOAT_EQ(Time::deltaTime, Time::fixedDeltaTime) << "a fixed step sees the fixed step as its frame";
    }
    void Update() override { ++updates; }
};

struct FixedStepCase {
    const char* name;
    float timeScale;
    float frameSeconds;
    int frames;
    int expectedFixedSteps;
};

class FixedStepTest : public ::testing::TestWithParam<FixedStepCase> {
protected:
    void SetUp() override { Time::Reset(); }
};

TEST_P(FixedStepTest, RunsAsManyFixedStepsAsTheGameTimeHolds) {
    const FixedStepCase& c = GetParam();
    Scene scene;
    FixedCounter* counter = scene.CreateObject("Counter")->AddComponent<FixedCounter>();
    Time::timeScale = c.timeScale;
    scene.StepFrames(c.frames, c.frameSeconds);
    EXPECT_EQ(counter->fixedSteps, c.expectedFixedSteps);
    EXPECT_EQ(counter->updates, c.frames) << "per-frame callbacks run whatever the time scale";
}

INSTANTIATE_TEST_SUITE_P(
    Table, FixedStepTest,
    ::testing::Values(
        FixedStepCase{"stopped", 0.0f, 1.0f / 60.0f, 60, 0}, FixedStepCase{"half", 0.5f, 1.0f / 60.0f, 60, 25},
        FixedStepCase{"normal", 1.0f, 1.0f / 60.0f, 60, 50}, FixedStepCase{"double", 2.0f, 1.0f / 60.0f, 60, 100},
        // One frame of a whole second is capped to a third of a second: 16 steps, not 50.
        FixedStepCase{"hitchCapped", 1.0f, 1.0f, 1, 16}, FixedStepCase{"hitchAtDoubleSpeedCapped", 2.0f, 1.0f, 1, 16},
        FixedStepCase{"threeHitches", 1.0f, 1.0f, 3, 50}),
    [](const auto& info) { return std::string(info.param.name); });

class Silent : public Component {};

class FrameRecorder : public Component {
public:
    std::vector<int64_t> frames;

protected:
    void Update() override { frames.push_back(Time::frameCount); }
};

// On frame `onFrame` its Update switches `target` on or off.
class Switcher : public Component {
public:
    Component* target = nullptr;
    int64_t onFrame = 0;
    bool enable = true;

protected:
    void Update() override {
        if (Time::frameCount == onFrame) {
            target->SetEnabled(enable);
        }
    }
};

// The scene keeps the components that take a per-frame callback between frames; a switch made by a callback still
// counts in the same walk, as it would walking the whole creation order: one switched on after the switcher runs
// that frame, one switched off does not, and components without the callback in between change nothing.
TEST(FrameLoopTest, ACallbackSwitchingALaterComponentCountsInTheSameFrame) {
    Time::Reset();
    Scene scene;
    SceneObject* object = scene.CreateObject("Switches");
    auto* waking = object->AddComponent<Switcher>();
    auto* stopping = object->AddComponent<Switcher>();
    object->AddComponent<Silent>();
    auto* woken = object->AddComponent<FrameRecorder>();
    auto* stopped = object->AddComponent<FrameRecorder>();
    waking->target = woken;
    waking->onFrame = 3;
    stopping->target = stopped;
    stopping->onFrame = 3;
    stopping->enable = false;

    scene.StepFrames(1);
    woken->SetEnabled(false);
    scene.StepFrames(3);
    EXPECT_EQ(woken->frames, (std::vector<int64_t>{1, 3, 4}));
    EXPECT_EQ(stopped->frames, (std::vector<int64_t>{1, 2}));
}

TEST(TimeTest, GameTimeFollowsTheScaleAndTheCapWhileRealTimeDoesNot) {
    Time::Reset();
    Scene scene;
    Time::timeScale = 0.0f;
    scene.StepFrames(30);
    EXPECT_DOUBLE_EQ(Time::time, 0.0);
    EXPECT_NEAR(Time::unscaledTime, 0.5, 1e-6);
    Time::timeScale = 1.0f;
    scene.Step(2.0f);
    EXPECT_NEAR(Time::time, 1.0 / 3.0, 1e-6);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime, 2.0f);
    EXPECT_EQ(Time::frameCount, 31);
}

}  // namespace
}  // namespace rw
