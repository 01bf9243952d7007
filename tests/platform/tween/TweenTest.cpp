/*
 * Checks the life of a single tween: delay, start value, ease, loops, pause, kill and completion.
 * Many tests start from Ramp, which is linear and counts its completions, so that the expected
 * value is simply the share of the duration that has passed. Time moves in frames of a sixtieth of
 * a second, and the tables pair a number of frames with the value due then. Values on the way are
 * compared with a small tolerance, but end values mostly exactly, because a tween must land on the
 * very number it was given.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/platform/tween/TweenFixture.h"
#include "tests/support/LogCapture.h"

namespace rw {
namespace {

using test::Dial;

class TweenTest : public test::TweenFixture {
protected:
    // 0 to `end` over `duration`, linear unless told, counting its completions.
    Tween Ramp(float end, float duration) {
        // The setters return the handle, so a test can chain a delay or loops onto the ramp before
        // its first frame. The callback notes the frame count, which tests compare directly with
        // the number of frames they stepped.
        return Tweens::To(dial, &Dial::value, end, duration).SetEase(Ease::Linear).OnComplete([this] {
            ++completions;
            completedAtFrame = Time::frameCount;
        });
    }

    // Made while the fixture is being constructed, before SetUp runs, so the base class must have
    // its scene ready by then.
    Dial& dial = MakeDial();
    int completions = 0;
    // Stays at -1, which is no frame number, until the ramp completes.
    int64_t completedAtFrame = -1;
};

// One moment in the life of a 0 to 1 ramp. With a delay of 0.5 s and a duration of 1 s, frame 60
// is one second in; the delay takes half of it, which leaves the ramp at 0.5.
struct TimingCase {
    const char* name;
    float delay;
    float duration;
    int frame;
    float value;
    bool completed;
};

class TweenTimingTest : public TweenTest, public ::testing::WithParamInterface<TimingCase> {};

TEST_P(TweenTimingTest, ValueAndCompletionFollowDelayAndDuration) {
    const TimingCase& c = GetParam();
    const Tween tween = Ramp(1.0f, c.duration).SetDelay(c.delay);
    scene.StepFrames(c.frame);
    EXPECT_NEAR(dial.value, c.value, 1e-4f);
    EXPECT_EQ(completions, c.completed ? 1 : 0);
    EXPECT_EQ(tween.IsActive(), !c.completed);
    if (c.completed) {
        EXPECT_EQ(completedAtFrame, c.frame) << "completes in the very frame its time is up";
        // The tolerance above is for values on the way; once completed, the value must be exact.
        EXPECT_EQ(dial.value, 1.0f);
    }
}

// A ramp of no duration jumps to its end in the frame its delay is over: frame 1 without a delay,
// frame 30 after 0.5 s, and nothing is written up to frame 29.
INSTANTIATE_TEST_SUITE_P(Cases, TweenTimingTest,
                         ::testing::Values(TimingCase{"HalfWay", 0.0f, 1.0f, 30, 0.5f, false},
                                           TimingCase{"LastFrameBeforeTheEnd", 0.0f, 1.0f, 59, 59.0f / 60.0f, false},
                                           TimingCase{"End", 0.0f, 1.0f, 60, 1.0f, true},
                                           TimingCase{"StillWaiting", 0.5f, 1.0f, 29, 0.0f, false},
                                           TimingCase{"HalfWayAfterTheDelay", 0.5f, 1.0f, 60, 0.5f, false},
                                           TimingCase{"EndAfterTheDelay", 0.5f, 1.0f, 90, 1.0f, true},
                                           TimingCase{"NoDurationEndsAtOnce", 0.0f, 0.0f, 1, 1.0f, true},
                                           TimingCase{"NoDurationWaitsForItsDelay", 0.5f, 0.0f, 29, 0.0f, false},
                                           TimingCase{"NoDurationEndsWithItsDelay", 0.5f, 0.0f, 30, 1.0f, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TweenTest, DefaultEaseIsOutQuad) {
    Tweens::To(dial, &Dial::value, 1.0f, 1.0f);
    Run(0.5f);
    // OutQuad gives 1 - (1 - 0.5)^2 = 0.75 halfway, where a linear ease would give 0.5.
    EXPECT_NEAR(dial.value, 0.75f, 1e-4f);
}

// The car's ramp: "from whatever the speed is" when the 0.05 s delay ends, not when the ramp was asked for.
TEST_F(TweenTest, StartValueIsReadWhenTheDelayEnds) {
    Ramp(10.0f, 1.0f).SetDelay(0.5f);
    Run(0.25f);
    // Changed while the ramp still waits. After one second in all it is halfway from 4 to 10,
    // which is 7; a start value read at the call would have given 5.
    dial.value = 4.0f;
    Run(0.75f);
    EXPECT_NEAR(dial.value, 7.0f, 1e-4f);
}

// The car compares its speed with the cruising speed using ==, so a ramp must land on the very value asked for.
TEST_F(TweenTest, EndValueIsWrittenExactly) {
    // In floating point, start + (end - start) can miss the end by a rounding error, so the end
    // value has to be written as given and not computed.
    const float pairs[][2] = {{0.3f, 8.1f}, {1e-3f, 7.77f}, {-2.2f, 3.3f}, {8.0f, 5.04f}};
    for (const auto& pair : pairs) {
        dial.value = pair[0];
        // The tween of one pair is over before the next one starts, so two tweens never write the
        // dial together. OutBack overshoots on its way, and still has to come back to the exact
        // value.
        Tweens::To(dial, &Dial::value, pair[1], 0.7f).SetEase(Ease::OutBack);
        Run(0.7f);
        EXPECT_EQ(dial.value, pair[1]) << "from " << pair[0];
    }
}

TEST_F(TweenTest, RestartLoopsRunFromTheStartEachTimeAndCompleteOnce) {
    Ramp(1.0f, 1.0f).SetLoops(3, LoopType::Restart);
    const struct {
        int frame;
        // Frame 61 is the first frame of the second loop, so the value is back at 1/60. The turn
        // at frame 60 itself is not sampled.
        float value;
    } samples[] = {{30, 0.5f}, {61, 1.0f / 60.0f}, {90, 0.5f}, {150, 0.5f}, {179, 59.0f / 60.0f}};
    int frame = 0;
    for (const auto& sample : samples) {
        // The samples hold frames counted from the start, so only the difference to the last one
        // is stepped.
        scene.StepFrames(sample.frame - frame);
        frame = sample.frame;
        EXPECT_NEAR(dial.value, sample.value, 1e-4f) << "frame " << frame;
    }
    EXPECT_EQ(completions, 0);
    // Frame 180 ends the third loop of 60 frames. The two loop ends before it must not have called
    // back.
    scene.StepFrames(1);
    EXPECT_EQ(dial.value, 1.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(completedAtFrame, 180);
}

// The menu's pulse: 1 to 1.2 and back, every 0.5 s, until it is killed.
TEST_F(TweenTest, EndlessYoyoSwingsBetweenStartAndEndAndNeverCompletes) {
    const Tween pulse = Ramp(1.0f, 0.5f).SetLoops(-1, LoopType::Yoyo);
    const struct {
        int frame;
        // There and back takes 60 frames: the value passes 0.5 on the way out at 15 and on the way
        // back at 45, and is at 0 again at 60.
        float value;
    } samples[] = {{15, 0.5f}, {30, 1.0f}, {45, 0.5f}, {60, 0.0f}, {75, 0.5f}, {90, 1.0f}};
    int frame = 0;
    for (const auto& sample : samples) {
        scene.StepFrames(sample.frame - frame);
        frame = sample.frame;
        EXPECT_NEAR(dial.value, sample.value, 1e-4f) << "frame " << frame;
    }
    // Another 100 seconds, or 200 loops, to show that the value doesn't drift out of its range as
    // time adds up. The slack allows for rounding.
    for (int i = 0; i < 6000; ++i) {
        scene.StepFrames(1);
        ASSERT_GE(dial.value, -1e-5f);
        ASSERT_LE(dial.value, 1.0f + 1e-5f);
    }
    EXPECT_TRUE(pulse.IsActive());
    EXPECT_EQ(completions, 0);
}

// Played back, a loop runs the same curve in reverse time: the pulse slows into its ends both ways.
TEST_F(TweenTest, YoyoMirrorsTheEaseOnTheWayBack) {
    Tweens::To(dial, &Dial::value, 1.0f, 1.0f).SetEase(Ease::OutQuad).SetLoops(2, LoopType::Yoyo);
    Run(0.25f);
    const float goingOut = dial.value;
    Run(1.5f);
    // At 1.75 s the way back has a quarter of a second left, so it must show what the way out
    // showed after a quarter: 1 - 0.75^2 = 0.4375. An ease started afresh for the way back would
    // give 0.0625.
    EXPECT_NEAR(dial.value, goingOut, 1e-4f);
}

TEST_F(TweenTest, FiniteYoyoEndsAtTheStartAfterAnEvenCountAndAtTheEndAfterAnOdd) {
    Dial& odd = MakeDial("Odd");
    Tweens::To(dial, &Dial::value, 1.0f, 0.5f).SetLoops(2, LoopType::Yoyo);
    Tweens::To(odd, &Dial::value, 1.0f, 0.5f).SetLoops(3, LoopType::Yoyo);
    // Long enough for the three loops to end. The two loops were over at 1 s, and their value has
    // to stay at the start.
    Run(1.5f);
    EXPECT_EQ(dial.value, 0.0f);
    EXPECT_EQ(odd.value, 1.0f);
}

TEST_F(TweenTest, PauseHoldsTheTweenAndPlayGoesOnFromThere) {
    const Tween tween = Ramp(1.0f, 1.0f);
    Run(0.25f);
    tween.Pause();
    // Longer than the 0.75 s left, so a ramp whose clock ran on during the pause would have ended
    // here.
    Run(1.0f);
    EXPECT_NEAR(dial.value, 0.25f, 1e-4f);
    EXPECT_TRUE(tween.IsActive());
    EXPECT_FALSE(tween.IsPlaying());
    tween.Play();
    EXPECT_TRUE(tween.IsPlaying());
    Run(0.25f);
    EXPECT_NEAR(dial.value, 0.5f, 1e-4f);
}

// A ramp of one second per loop, killed at a given frame, with the value and the number of
// completions due right after the kill.
struct KillCase {
    const char* name;
    float delay;
    int32_t loops;
    LoopType loopType;
    int killAtFrame;
    bool complete;
    float value;
    int completions;
};

class TweenKillTest : public TweenTest, public ::testing::WithParamInterface<KillCase> {};

TEST_P(TweenKillTest, KillLeavesOrCompletesTheValueAndStopsWriting) {
    const KillCase& c = GetParam();
    const Tween tween = Ramp(1.0f, 1.0f).SetDelay(c.delay).SetLoops(c.loops, c.loopType);
    scene.StepFrames(c.killAtFrame);
    tween.Kill(c.complete);
    EXPECT_NEAR(dial.value, c.value, 1e-4f);
    EXPECT_EQ(completions, c.completions);
    EXPECT_FALSE(tween.IsActive());

    // A value the ramp never writes itself, so a single stray write in the next two seconds would
    // show.
    dial.value = 42.0f;
    Run(2.0f);
    EXPECT_EQ(dial.value, 42.0f) << "a killed tween writes no more";
    tween.Kill(true);
    EXPECT_EQ(completions, c.completions) << "killing it again does nothing";
}

// A completing kill skips what is left of the delay and the loops and lands where the last loop
// would end: at 0 after two yoyo loops, as they end at the start. Endless loops have no last one,
// and there the end value 1 is taken, even on the way back at frame 75.
INSTANTIATE_TEST_SUITE_P(
    Cases, TweenKillTest,
    ::testing::Values(KillCase{"MidWay", 0.0f, 1, LoopType::Restart, 30, false, 0.5f, 0},
                      KillCase{"MidWayCompleting", 0.0f, 1, LoopType::Restart, 30, true, 1.0f, 1},
                      KillCase{"DuringTheDelay", 0.5f, 1, LoopType::Restart, 15, false, 0.0f, 0},
                      KillCase{"DuringTheDelayCompleting", 0.5f, 1, LoopType::Restart, 15, true, 1.0f, 1},
                      KillCase{"EndlessGoingBackCompleting", 0.0f, -1, LoopType::Yoyo, 75, true, 1.0f, 1},
                      KillCase{"TwoYoyoLoopsCompleting", 0.0f, 2, LoopType::Yoyo, 30, true, 0.0f, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// Hiding a panel during a pause: a tween of no length needs no time, so it lands even at time scale 0.
TEST_F(TweenTest, NoDurationTweenLandsInItsFirstFrameAtTimeScaleZero) {
    // No game time passes at this scale, so a ramp of any real length would stay at 0.
    Time::timeScale = 0.0f;
    Ramp(1.0f, 0.0f);
    scene.StepFrames(1);
    EXPECT_EQ(dial.value, 1.0f);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, CompletionSeesTheEndValueAndAnInactiveHandle) {
    // Captured by reference, so that the callback sees the handle assigned below and not an empty
    // one.
    Tween tween;
    bool checked = false;
    tween = Tweens::To(dial, &Dial::value, 3.0f, 0.5f).OnComplete([&] {
        EXPECT_EQ(dial.value, 3.0f);
        EXPECT_FALSE(tween.IsActive());
        // The tween already counts as over inside its own callback, so this kill must not call the
        // callback a second time.
        tween.Kill(true);
        checked = true;
    });
    int updates = 0;
    tween.OnUpdate([&] { ++updates; });
    Run(1.0f);
    // Without this flag the expectations inside the callback would pass unnoticed if it were never
    // called.
    EXPECT_TRUE(checked);
    EXPECT_EQ(updates, 30) << "one update a frame, the last one with the end value";
}

TEST_F(TweenTest, HandlesOfNothingAndOfFinishedTweensDoNothing) {
    const Tween empty;
    EXPECT_FALSE(empty.IsActive());
    EXPECT_FALSE(empty.IsPlaying());
    // The chain works because setters on an empty handle return a handle again. The completing
    // kill must not run the callback, as the final count of 1 shows.
    empty.SetEase(Ease::InBack).SetDelay(1.0f).SetLoops(3).OnComplete([this] { ++completions; }).Kill(true);

    const Tween finished = Ramp(1.0f, 0.1f);
    Run(0.5f);
    // Neither endless loops nor a new callback may bring a finished tween back. Adding 10 would
    // make a call of the late callback stand out from the ramp's own completion.
    finished.SetLoops(-1).OnComplete([this] { completions += 10; });
    finished.Play();
    finished.Kill(true);
    Run(0.5f);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(finished.IsActive());
}

struct BadTimingCase {
    const char* name;
    float delay;
    float duration;
    int32_t loops;
    const char* error;
    // Shows which fallback was used: a duration taken as 0 ends in frame 1, while an ignored delay
    // or a single loop of 0.5 s ends in frame 30.
    int completedAtFrame;
};

class TweenBadTimingTest : public TweenTest, public ::testing::WithParamInterface<BadTimingCase> {};

TEST_P(TweenBadTimingTest, IsReportedAndPlaysWithAFallback) {
    const BadTimingCase& c = GetParam();
    // Has to exist before the ramp is made, because the errors are logged by the calls that set
    // the bad values and not by the first frame.
    test::LogCapture log;
    Ramp(1.0f, c.duration).SetDelay(c.delay).SetLoops(c.loops);
    EXPECT_EQ(log.Texts(Log::Level::Error), std::vector<std::string>{c.error});
    Run(2.0f);
    EXPECT_EQ(completedAtFrame, c.completedAtFrame);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TweenBadTimingTest,
    ::testing::Values(BadTimingCase{"NegativeDuration", 0.0f, -1.0f, 1,
                                    "Tween: a duration of -1 s is not a length of time; the tween takes 0 s.", 1},
                      BadTimingCase{"NegativeDelay", -0.5f, 0.5f, 1,
                                    "Tween: a delay of -0.5 s is not a length of time; the tween starts at once.", 30},
                      BadTimingCase{"NoLoops", 0.0f, 0.5f, 0,
                                    "Tween: 0 loops is not a loop count; the tween plays once (-1 loops forever).",
                                    30}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace rw
