#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Scene.h"
#include "platform/core/Time.h"

namespace rw {
namespace {

class Waiter : public Component {
public:
    std::vector<std::string> marks;
    bool flag = false;

    Routine GameSeconds(float seconds) {
        marks.push_back("begin");
        co_await WaitForSeconds{seconds};
        marks.push_back("game");
    }
    Routine RealSeconds(float seconds) {
        co_await WaitForSecondsRealtime{seconds};
        marks.push_back("real");
    }
    Routine UntilFlag() {
        co_await WaitUntil{[this] { return flag; }};
        marks.push_back("flag");
    }
    Routine Frames(int count) {
        for (int i = 0; i < count; ++i) {
            co_await NextFrame{};
            marks.push_back("frame" + std::to_string(Time::frameCount));
        }
    }
    Routine Outer() {
        co_await Inner();
        marks.push_back("outer");
    }
    Routine Inner() {
        co_await WaitForSeconds{0.5f};
        marks.push_back("inner");
    }
};

class RoutineTest : public ::testing::Test {
protected:
    void SetUp() override { Time::Reset(); }

    Scene scene;
    Waiter* waiter = scene.CreateObject("Waiter")->AddComponent<Waiter>();
};

TEST_F(RoutineTest, RunsAtOnceToItsFirstWaitAndResumesWhenTheGameTimeHasPassed) {
    waiter->StartRoutine(waiter->GameSeconds(1.0f));
    EXPECT_EQ(waiter->marks, (std::vector<std::string>{"begin"}));
    scene.StepFrames(59);
    EXPECT_EQ(waiter->marks.size(), 1u);
    scene.StepFrames(1);
    EXPECT_EQ(waiter->marks, (std::vector<std::string>{"begin", "game"})) << "exactly on frame 60";
}

TEST_F(RoutineTest, GameTimeWaitsStandStillAtTimeScaleZeroWhileRealTimeWaitsGoOn) {
    waiter->StartRoutine(waiter->GameSeconds(0.5f));
    waiter->StartRoutine(waiter->RealSeconds(0.5f));
    Time::timeScale = 0.0f;
    scene.StepFrames(120);
    EXPECT_EQ(waiter->marks, (std::vector<std::string>{"begin", "real"}));
    Time::timeScale = 1.0f;
    scene.StepFrames(30);
    EXPECT_EQ(waiter->marks, (std::vector<std::string>{"begin", "real", "game"}));
}

TEST_F(RoutineTest, ConditionIsTestedOncePerFrame) {
    waiter->StartRoutine(waiter->UntilFlag());
    scene.StepFrames(3);
    EXPECT_TRUE(waiter->marks.empty());
    waiter->flag = true;
    scene.Step(1.0f / 60.0f);
    EXPECT_EQ(waiter->marks, (std::vector<std::string>{"flag"}));
}

TEST_F(RoutineTest, NextFrameResumesOnceAFrameEvenAtTimeScaleZero) {
    Time::timeScale = 0.0f;
    waiter->StartRoutine(waiter->Frames(3));
    scene.StepFrames(5);
    EXPECT_EQ(waiter->marks, (std::vector<std::string>{"frame1", "frame2", "frame3"}));
}

TEST_F(RoutineTest, AwaitingAnotherRoutineResumesAfterItFinishes) {
    waiter->StartRoutine(waiter->Outer());
    scene.StepFrames(30);
    EXPECT_EQ(waiter->marks, (std::vector<std::string>{"inner"}));
    scene.StepFrames(1);
    EXPECT_EQ(waiter->marks, (std::vector<std::string>{"inner", "outer"}));
}

TEST_F(RoutineTest, OwnerDestructionEndsTheRoutineWithoutResumingIt) {
    waiter->StartRoutine(waiter->GameSeconds(0.1f));
    scene.Destroy(&waiter->gameObject());
    scene.StepFrames(20);
    EXPECT_EQ(scene.routines().RunningCount(), 0u);
}

TEST_F(RoutineTest, DeactivationStopsRoutinesAndAnInactiveObjectCannotStartOne) {
    waiter->StartRoutine(waiter->GameSeconds(0.1f));
    waiter->gameObject().SetActive(false);
    waiter->gameObject().SetActive(true);
    scene.StepFrames(20);
    EXPECT_EQ(waiter->marks, (std::vector<std::string>{"begin"}));

    waiter->gameObject().SetActive(false);
    EXPECT_EQ(waiter->StartRoutine(waiter->GameSeconds(0.1f)), 0u);
    EXPECT_EQ(waiter->marks.size(), 1u) << "a refused routine does not run at all";
}

TEST_F(RoutineTest, StopRoutineStopsOnlyThatOne) {
    const RoutineId first = waiter->StartRoutine(waiter->RealSeconds(0.1f));
    waiter->StartRoutine(waiter->GameSeconds(0.1f));
    waiter->StopRoutine(first);
    scene.StepFrames(20);
    EXPECT_EQ(waiter->marks, (std::vector<std::string>{"begin", "game"}));
}

}  // namespace
}  // namespace rw
