/*
 * Checks when coroutine routines run, resume and end. Waiter offers one routine for each kind of
 * wait, and each leaves a mark in a list when it gets past its wait; the tests start routines,
 * step the scene a known number of frames and compare the marks. Ending a routine early is covered
 * as well: by stopping it, by switching its object off, by destroying its owner and by tearing the
 * scene down, with a probe inside the coroutine frame telling which went first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/core/internal/EngineAccess.h"

namespace rw {
namespace {

// Notes, when a routine's frame is destroyed, whether its owner still existed then.
struct FrameProbe {
    Ref<Component> owner;
    // Points to a list the test owns, because the note is written while the scene is taking the
    // owner apart.
    std::vector<std::string>* notes;
    ~FrameProbe() { notes->push_back(owner ? "frame gone, owner alive" : "frame gone after its owner"); }
};

class Waiter : public Component {
public:
    std::vector<std::string> marks;
    bool flag = false;
    int conditionTests = 0;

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
        // The lambda holds the component's this pointer, so it must not be tested after the
        // component is gone; routines end before their owner, which keeps that rule.
        co_await WaitUntil{[this] {
            ++conditionTests;
            return flag;
        }};
        marks.push_back("flag");
    }
    // Writes to a list the test owns, so it can tell whether a routine resumed after its owner was destroyed.
    Routine Outliving(std::vector<std::string>* notes) {
        // A local of the coroutine lives in its frame, so the probe's destructor runs when the
        // frame is destroyed, even if the routine never got past its wait.
        FrameProbe probe{Ref<Component>(this), notes};
        co_await WaitForSeconds{0.1f};
        notes->push_back("resumed");
    }
    Routine Immediate() {
        marks.push_back("immediate");
        co_return;
    }
    Routine AwaitingImmediate() {
        co_await Immediate();
        marks.push_back("after immediate");
    }
    Routine Frames(int count) {
        for (int i = 0; i < count; ++i) {
            // The wait comes before the mark, so a routine started before the first step marks
            // frame1 first and not frame0.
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

    // Must stay above waiter, whose initializer uses it: members are initialized in the order they
    // are declared.
    Scene scene;
    Waiter* waiter = scene.CreateObject("Waiter")->AddComponent<Waiter>();
};

TEST_F(RoutineTest, RunsAtOnceToItsFirstWaitAndResumesWhenTheGameTimeHasPassed) {
    waiter->StartRoutine(waiter->GameSeconds(1.0f));
    EXPECT_EQ(waiter->marks, (std::vector<std::string>{"begin"}));
    // A default frame is a sixtieth of a second, so a wait of 1.0 needs 60 frames: 59 leave it
    // waiting and one more ends it.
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
    // The 120 frames at scale zero added nothing to the game wait, so it still needs its full 0.5
    // seconds, which is 30 frames.
    scene.StepFrames(30);
    EXPECT_EQ(waiter->marks, (std::vector<std::string>{"begin", "real", "game"}));
}

TEST_F(RoutineTest, ConditionIsTestedOncePerFrameFromTheNextFrameOn) {
    waiter->StartRoutine(waiter->UntilFlag());
    EXPECT_EQ(waiter->conditionTests, 0);
    scene.StepFrames(3);
    EXPECT_EQ(waiter->conditionTests, 3);
    EXPECT_TRUE(waiter->marks.empty());
    waiter->flag = true;
    scene.Step(1.0f / 60.0f);
    EXPECT_EQ(waiter->conditionTests, 4);
    EXPECT_EQ(waiter->marks, (std::vector<std::string>{"flag"}));
}

TEST_F(RoutineTest, NextFrameResumesOnceAFrameEvenAtTimeScaleZero) {
    Time::timeScale = 0.0f;
    waiter->StartRoutine(waiter->Frames(3));
    scene.StepFrames(5);
    EXPECT_EQ(waiter->marks, (std::vector<std::string>{"frame1", "frame2", "frame3"}));
}

TEST_F(RoutineTest, AwaitingAnotherRoutineResumesInThePassItFinishesIn) {
    waiter->StartRoutine(waiter->Outer());
    // Inner waits 0.5 seconds, or 30 frames. Frame 30 must bring both marks: Inner finishes and
    // Outer goes on in the same pass.
    scene.StepFrames(29);
    EXPECT_TRUE(waiter->marks.empty());
    scene.StepFrames(1);
    EXPECT_EQ(waiter->marks, (std::vector<std::string>{"inner", "outer"})) << "no frame of lag";
}

TEST_F(RoutineTest, AwaitingARoutineThatFinishesAtOnceDoesNotWait) {
    waiter->StartRoutine(waiter->AwaitingImmediate());
    EXPECT_EQ(waiter->marks, (std::vector<std::string>{"immediate", "after immediate"}));
}

TEST_F(RoutineTest, StoppingARoutineStopsTheOneItAwaits) {
    const RoutineId outer = waiter->StartRoutine(waiter->Outer());
    scene.StepFrames(10);
    waiter->StopRoutine(outer);
    // Outer and the Inner it awaits must both be gone. The 40 further frames go well past frame
    // 30, where Inner would have left its mark.
    EXPECT_EQ(internal::EngineAccess::Routines(scene).RunningCount(), 0u);
    scene.StepFrames(40);
    EXPECT_TRUE(waiter->marks.empty());
}

TEST_F(RoutineTest, OwnerDestructionEndsTheRoutineWithoutResumingIt) {
    std::vector<std::string> notes;
    waiter->StartRoutine(waiter->Outliving(&notes));
    scene.Destroy(&waiter->gameObject());
    // The wait of 0.1 seconds would end around frame 6, but the queued destruction is carried out
    // at the end of frame 1, so the routine has no chance to resume.
    scene.StepFrames(20);
    EXPECT_EQ(notes, (std::vector<std::string>{"frame gone, owner alive"}))
        << "never resumed, and its frame went before the component did";
    EXPECT_EQ(internal::EngineAccess::Routines(scene).RunningCount(), 0u);
}

TEST(RoutineTeardownTest, FramesGoBeforeTheObjectsOnSceneTeardown) {
    Time::Reset();
    // Declared before the block because the probe writes to it from within the scene's destructor.
    std::vector<std::string> notes;
    {
        Scene scene;
        Waiter* waiter = scene.CreateObject("Waiter")->AddComponent<Waiter>();
        waiter->StartRoutine(waiter->Outliving(&notes));
    }
    EXPECT_EQ(notes, (std::vector<std::string>{"frame gone, owner alive"}));
}

TEST_F(RoutineTest, DeactivationStopsRoutinesAndAnInactiveObjectCannotStartOne) {
    waiter->StartRoutine(waiter->GameSeconds(0.1f));
    // Off and on again with no frame in between: the routine is ended, not paused, so 20 frames
    // later only its first mark is there.
    waiter->gameObject().SetActive(false);
    waiter->gameObject().SetActive(true);
    scene.StepFrames(20);
    EXPECT_EQ(waiter->marks, (std::vector<std::string>{"begin"}));

    waiter->gameObject().SetActive(false);
    // Calling GameSeconds only makes the routine; its body begins once StartRoutine accepts it. A
    // refusal returns id 0, and no second "begin" is marked.
    EXPECT_EQ(waiter->StartRoutine(waiter->GameSeconds(0.1f)), 0u);
    EXPECT_EQ(waiter->marks.size(), 1u) << "a refused routine does not run at all";
}

TEST_F(RoutineTest, StopRoutineStopsOnlyThatOne) {
    const RoutineId first = waiter->StartRoutine(waiter->RealSeconds(0.1f));
    waiter->StartRoutine(waiter->GameSeconds(0.1f));
    // Both waits last equally long and have the same owner, so only the id can tell which one to
    // stop.
    waiter->StopRoutine(first);
    scene.StepFrames(20);
    EXPECT_EQ(waiter->marks, (std::vector<std::string>{"begin", "game"}));
}

}  // namespace
}  // namespace rw
