/*
 * Checks how a sequence places tweens, intervals and callbacks on one timeline and plays them
 * through loops, pauses and kills. Tests build a sequence from dial tweens, step the scene, then
 * compare dial values and the journal of callbacks with the frames worked out from the timeline. A
 * sequence must be put together in the frame it is made, from tweens that have not started, so the
 * building comes before the first step; the refusal cases at the end break such rules on purpose.
 * Expected frames are seconds times 60.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "tests/platform/tween/TweenFixture.h"
#include "tests/support/LogCapture.h"

namespace rw {
namespace {

using test::Dial;

// Records which callback ran in which frame.
struct Journal {
    std::vector<std::pair<std::string, int64_t>> entries;

    // The callback keeps its own copy of the name but only the address of the journal, so the
    // journal must stay in place for as long as a tween may call it. The frame is read when the
    // callback runs, not when it is made.
    std::function<void()> Note(std::string name) {
        return [this, name] { entries.emplace_back(name, Time::frameCount); };
    }
};

class TweenSequenceTest : public test::TweenFixture {
protected:
    // Linear easing makes the value proportional to the time played, so expected values can be
    // worked out by hand: a quarter of a second into a half-second tween from 0 to 1 gives 0.5.
    Tween Linear(Dial& target, float end, float duration) {
        return Tweens::To(target, &Dial::value, end, duration).SetEase(Ease::Linear);
    }

    Dial& first = MakeDial("First");
    Dial& second = MakeDial("Second");
    Journal journal;
};

// Two tweens of one property in a row, the second delayed: it waits in its slot and starts where the first ended.
TEST_F(TweenSequenceTest, TweensInARowAndADelayedOneStartWhereTheLastEnded) {
    const TweenSequence sequence = Tweens::Sequence()
                                       .Append(Linear(first, 1.0f, 1.0f).OnComplete(journal.Note("up")))
                                       .Append(Linear(first, 3.0f, 1.0f).SetDelay(0.5f).OnComplete(journal.Note("on")))
                                       .OnComplete(journal.Note("sequence"));
    // The delay counts towards the length: 1.0 + (0.5 + 1.0) = 2.5 s.
    EXPECT_FLOAT_EQ(sequence.Duration(), 2.5f);
    const struct {
        int frame;
        // The second tween waits from frame 60 to 90, so 75 and 89 still show 1. It then goes from
        // 1 to 3 in 60 frames and is half way, at 2, on frame 120. Had it taken its start when it
        // was made, it would have started from 0.
        float value;
    } samples[] = {{30, 0.5f}, {60, 1.0f}, {75, 1.0f}, {89, 1.0f}, {120, 2.0f}, {150, 3.0f}};
    int frame = 0;
    for (const auto& sample : samples) {
        // Sample frames are absolute, so only the difference from the last one is stepped.
        scene.StepFrames(sample.frame - frame);
        frame = sample.frame;
        EXPECT_NEAR(first.value, sample.value, 1e-4f) << "frame " << frame;
    }
    EXPECT_EQ(journal.entries,
              (std::vector<std::pair<std::string, int64_t>>{{"up", 60}, {"on", 150}, {"sequence", 150}}));
    EXPECT_FALSE(sequence.IsActive());
}

// Join starts with the tween appended before it, at 0 s, and ends at frame 30. The insert at 2 s
// moves the end of the timeline to 2.25 s, and the interval follows that end, which puts the
// callback at 2.75 s, frame 165. InsertCallback takes its time from the start of the sequence, so
// the order of the calls is not the order of the entries.
TEST_F(TweenSequenceTest, JoinInsertIntervalAndCallbackPlaceItemsOnTheTimeline) {
    Dial& third = MakeDial("Third");
    const TweenSequence sequence = Tweens::Sequence()
                                       .Append(Linear(first, 1.0f, 1.0f).OnComplete(journal.Note("appended")))
                                       .Join(Linear(second, 1.0f, 0.5f).OnComplete(journal.Note("joined")))
                                       .Insert(2.0f, Linear(third, 1.0f, 0.25f).OnComplete(journal.Note("inserted")))
                                       .AppendInterval(0.5f)
                                       .AppendCallback(journal.Note("callback"))
                                       .InsertCallback(0.75f, journal.Note("at 0.75"))
                                       .OnComplete(journal.Note("sequence"));
    EXPECT_FLOAT_EQ(sequence.Duration(), 2.75f);
    Run(3.0f);
    EXPECT_EQ(journal.entries, (std::vector<std::pair<std::string, int64_t>>{{"joined", 30},
                                                                             {"at 0.75", 45},
                                                                             {"appended", 60},
                                                                             {"inserted", 135},
                                                                             {"callback", 165},
                                                                             {"sequence", 165}}));
}

// The car's speed ramp: one tween in a sequence, 0.05 s late, from whatever the speed is then; stopping the car
// kills the sequence where it stands.
TEST_F(TweenSequenceTest, SpeedRampStartsLateFromTheSpeedThenAndStopsWhereItIsKilled) {
    Dial& follower = first;
    const Tween ramp = Tweens::To(follower, &Dial::Value, &Dial::SetValue, 8.0f, 1.0f).SetDelay(0.05f);
    const TweenSequence sequence = Tweens::Sequence().Append(ramp);
    // The delay of 0.05 s is three frames, so after two the tween has not yet written.
    scene.StepFrames(2);
    EXPECT_EQ(follower.writes, 0);
    // Set directly, past SetValue, so the write count stays at 0 while the ramp gets a new speed
    // to start from.
    follower.value = 2.0f;
    Run(0.5f);
    const float speed = follower.value;
    EXPECT_GT(speed, 2.0f);
    sequence.Kill();
    EXPECT_FALSE(ramp.IsActive()) << "the tween goes with its sequence";
    // The count is compared as well as the value, because a tween that kept writing the same speed
    // would not show in the value.
    const int writes = follower.writes;
    Run(1.0f);
    EXPECT_EQ(follower.value, speed);
    EXPECT_EQ(follower.writes, writes);

    const TweenSequence again =
        Tweens::Sequence().Append(Tweens::To(follower, &Dial::Value, &Dial::SetValue, 8.0f, 1.0f).SetDelay(0.05f));
    // 63 frames: three of delay and 60 of ramp, just enough to land on the end value.
    Run(1.05f);
    EXPECT_EQ(follower.value, 8.0f) << "exactly the cruising speed";
    EXPECT_FALSE(again.IsActive());
}

// One pass takes 1 s. Frame 75 is 0.25 s into the second pass, where the second dial must be back
// at 0 although its own slot has not come round again. The callback of the inner tween comes in
// both passes, at frames 30 and 90, but that of the sequence only after the last, at 120.
TEST_F(TweenSequenceTest, RestartLoopsRewindEveryTweenAndRunItsCallbackEachPass) {
    const TweenSequence sequence = Tweens::Sequence()
                                       .Append(Linear(first, 1.0f, 0.5f).OnComplete(journal.Note("first")))
                                       .Append(Linear(second, 1.0f, 0.5f))
                                       .SetLoops(2, LoopType::Restart)
                                       .OnComplete(journal.Note("sequence"));
    Run(0.75f);
    EXPECT_NEAR(first.value, 1.0f, 1e-4f);
    EXPECT_NEAR(second.value, 0.5f, 1e-4f);
    Run(0.5f);
    EXPECT_NEAR(first.value, 0.5f, 1e-4f) << "second pass, a quarter of a second in";
    EXPECT_EQ(second.value, 0.0f) << "rewound to its start";
    Run(0.75f);
    EXPECT_EQ(first.value, 1.0f);
    EXPECT_EQ(second.value, 1.0f);
    EXPECT_EQ(journal.entries,
              (std::vector<std::pair<std::string, int64_t>>{{"first", 30}, {"first", 90}, {"sequence", 120}}));
}

// The second pass runs the timeline from 1 s back to 0. At 1.25 s it stands at 0.75 s, so the
// second dial is half way; at 1.75 s it stands at 0.25 s, so the first is. The inner callback is
// recorded on the way forward only, at frame 30.
TEST_F(TweenSequenceTest, YoyoLoopsPlayTheTimelineBackWithoutCallbacks) {
    Tweens::Sequence()
        .Append(Linear(first, 1.0f, 0.5f).OnComplete(journal.Note("first")))
        .Append(Linear(second, 1.0f, 0.5f))
        .SetLoops(2, LoopType::Yoyo)
        .OnComplete(journal.Note("sequence"));
    Run(1.25f);
    EXPECT_NEAR(first.value, 1.0f, 1e-4f);
    EXPECT_NEAR(second.value, 0.5f, 1e-4f);
    Run(0.5f);
    EXPECT_NEAR(first.value, 0.5f, 1e-4f);
    EXPECT_EQ(second.value, 0.0f);
    Run(0.25f);
    EXPECT_EQ(first.value, 0.0f);
    EXPECT_EQ(journal.entries, (std::vector<std::pair<std::string, int64_t>>{{"first", 30}, {"sequence", 120}}));
}

TEST_F(TweenSequenceTest, CompletingKillRunsEverythingLeftToItsEnd) {
    const TweenSequence sequence = Tweens::Sequence()
                                       .Append(Linear(first, 1.0f, 1.0f).OnComplete(journal.Note("first")))
                                       .AppendCallback(journal.Note("callback"))
                                       .Append(Linear(second, 1.0f, 1.0f).OnComplete(journal.Note("second")))
                                       .OnComplete(journal.Note("sequence"));
    scene.StepFrames(30);
    // The kill does the remaining 1.5 s of the timeline within the call. No frame is stepped, so
    // the four entries carry frame 30, still in timeline order.
    sequence.Kill(true);
    EXPECT_EQ(first.value, 1.0f);
    EXPECT_EQ(second.value, 1.0f);
    EXPECT_EQ(journal.entries, (std::vector<std::pair<std::string, int64_t>>{
                                   {"first", 30}, {"callback", 30}, {"second", 30}, {"sequence", 30}}));
}

TEST_F(TweenSequenceTest, KillingOneTweenInsideLeavesTheRestPlaying) {
    const Tween stopped = Linear(first, 1.0f, 1.0f);
    const TweenSequence sequence =
        Tweens::Sequence().Append(stopped).Join(Linear(second, 1.0f, 1.0f)).OnComplete(journal.Note("sequence"));
    Run(0.5f);
    stopped.Kill();
    Run(0.5f);
    // The killed tween stays where it was after 30 of its 60 frames, while the joined one reaches
    // its end and the sequence completes.
    EXPECT_NEAR(first.value, 0.5f, 1e-4f);
    EXPECT_EQ(second.value, 1.0f);
    EXPECT_EQ(journal.entries.size(), 1u);
    EXPECT_FALSE(sequence.IsActive());
}

TEST_F(TweenSequenceTest, UnscaledSequenceDrivesItsTweensAtTimeScaleZero) {
    Time::timeScale = 0.0f;
    // The two sequences are mirror images: in the first only the sequence is unscaled, in the
    // second only the tween inside it. With the time scale at 0 just the first may move.
    Tweens::Sequence().Append(Linear(first, 1.0f, 1.0f)).SetUnscaledTime();
    Tweens::Sequence().Append(Linear(second, 1.0f, 1.0f).SetUnscaledTime());
    Run(0.5f);
    EXPECT_NEAR(first.value, 0.5f, 1e-4f);
    EXPECT_EQ(second.value, 0.0f) << "inside a sequence only the sequence's time counts";
}

TEST_F(TweenSequenceTest, SequencesNestAsOneItem) {
    Dial& third = MakeDial("Third");
    const TweenSequence inner = Tweens::Sequence().Append(Linear(first, 1.0f, 0.5f)).Append(Linear(second, 1.0f, 0.5f));
    const TweenSequence outer = Tweens::Sequence().Append(inner).Append(Linear(third, 1.0f, 0.5f));
    // The inner sequence counts with its full length: 1.0 + 0.5 = 1.5 s. At 1.25 s the third tween
    // is therefore half way.
    EXPECT_FLOAT_EQ(outer.Duration(), 1.5f);
    Run(1.25f);
    EXPECT_EQ(first.value, 1.0f);
    EXPECT_EQ(second.value, 1.0f);
    EXPECT_NEAR(third.value, 0.5f, 1e-4f);
    // The inner sequence's own second is over by now, yet it still counts as playing because the
    // outer one is.
    EXPECT_TRUE(inner.IsPlaying());
    outer.Pause();
    EXPECT_FALSE(inner.IsPlaying()) << "paused with the sequence around it";
}

struct RefusalCase {
    const char* name;
    // Builds the sequence (two seconds of interval, then the item) in its own way and returns the item.
    std::function<Tween(Scene&, Dial&)> place;
    // Compared with the whole list of logged errors, so the text must match exactly and be the
    // only one.
    const char* error;
};

class TweenSequenceRefusalTest : public TweenSequenceTest, public ::testing::WithParamInterface<RefusalCase> {};

// A refused tween plays as if the refused call had not been made; the endless one is taken and plays once, after
// the interval.
TEST_P(TweenSequenceRefusalTest, IsReportedAndTheTweenStillPlays) {
    const RefusalCase& c = GetParam();
    test::LogCapture log;
    const Tween tween = c.place(scene, first);
    EXPECT_EQ(log.Texts(Log::Level::Error), std::vector<std::string>{c.error});
    // Long enough for the slowest case: the endless tween ends at 2.0 + 0.5 = 2.5 s. The refused
    // tweens need only their own half second.
    Run(3.0f);
    EXPECT_EQ(first.value, 1.0f);
    EXPECT_FALSE(tween.IsActive());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TweenSequenceRefusalTest,
    ::testing::Values(RefusalCase{"AfterTheSequenceBegan",
                                  [](Scene& scene, Dial& d) {
                                      const TweenSequence sequence = Tweens::Sequence().AppendInterval(2.0f);
                                      // This step starts the sequence. The tween is made after it,
                                      // so the sequence alone is the reason for the refusal.
                                      scene.StepFrames(1);
                                      const Tween tween = Tweens::To(d, &Dial::value, 1.0f, 0.5f);
                                      sequence.Append(tween);
                                      return tween;
                                  },
                                  "TweenSequence: the sequence has started; build it in the frame it is made."},
                      RefusalCase{"TweenThatBegan",
                                  [](Scene& scene, Dial& d) {
                                      const Tween tween = Tweens::To(d, &Dial::value, 1.0f, 0.5f);
                                      // Here the tween gets the step and the sequence is new, the
                                      // reverse of the case above.
                                      scene.StepFrames(1);
                                      Tweens::Sequence().AppendInterval(2.0f).Append(tween);
                                      return tween;
                                  },
                                  "TweenSequence: the tween has started; place tweens in the frame they are made."},
                      RefusalCase{"TweenInAnotherSequence",
                                  [](Scene&, Dial& d) {
                                      const Tween tween = Tweens::To(d, &Dial::value, 1.0f, 0.5f);
                                      // The tween stays in this first sequence, which has no
                                      // interval, so it plays from the start and not after two
                                      // seconds.
                                      Tweens::Sequence().Append(tween);
                                      Tweens::Sequence().AppendInterval(2.0f).Append(tween);
                                      return tween;
                                  },
                                  "TweenSequence: the tween is in a sequence already."},
                      RefusalCase{"EndlessTween",
                                  [](Scene&, Dial& d) {
                                      const Tween tween =
                                          Tweens::To(d, &Dial::value, 1.0f, 0.5f).SetLoops(-1, LoopType::Restart);
                                      Tweens::Sequence().AppendInterval(2.0f).Append(tween);
                                      return tween;
                                  },
                                  "TweenSequence: a tween with endless loops plays once inside a sequence."}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace rw
