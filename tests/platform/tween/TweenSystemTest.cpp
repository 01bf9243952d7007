/*
 * Runs tweens frame by frame in a test scene and checks how they live with the rest of the engine:
 * the time scale, destroyed or inactive targets, callbacks that start and kill tweens, and handles
 * that outlast their scene. A test makes its targets, starts tweens on them, moves time on with
 * Run or StepFrames, then reads the values and asks the handles whether they are still active.
 * Frames last a sixtieth of a second, so Run(0.5f) is 30 of them. Destroy only files a request, so
 * a test either flushes the destructions itself or steps a frame to have them carried out.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/internal/EngineAccess.h"
#include "tests/platform/tween/TweenFixture.h"
#include "tests/support/LogCapture.h"

namespace rw {
namespace {

using test::Dial;

class TweenSystemTest : public test::TweenFixture {};

struct TimeModeCase {
    const char* name;
    float timeScale;
    bool unscaled;
    // The tween runs from 0 to 1 in one second, so this is also the time in seconds that passed on
    // the tween's own clock: half a second at time scale 0.5 gives 0.25.
    float valueAfterHalfASecond;
};

class TweenTimeModeTest : public TweenSystemTest, public ::testing::WithParamInterface<TimeModeCase> {};

TEST_P(TweenTimeModeTest, GameTimeTweensFollowTheTimeScaleAndUnscaledOnesDoNot) {
    const TimeModeCase& c = GetParam();
    Dial& dial = MakeDial();
    Time::timeScale = c.timeScale;
    const Tween tween = Tweens::To(dial, &Dial::value, 1.0f, 1.0f).SetEase(Ease::Linear).SetUnscaledTime(c.unscaled);
    Run(0.5f);
    EXPECT_NEAR(dial.value, c.valueAfterHalfASecond, 1e-4f);
    // No case reaches the end of its second. At time scale 2 a tween on game time would have ended
    // here, so the unscaled one must still be active.
    EXPECT_TRUE(tween.IsActive());
}

INSTANTIATE_TEST_SUITE_P(Cases, TweenTimeModeTest,
                         ::testing::Values(TimeModeCase{"GameTime", 1.0f, false, 0.5f},
                                           TimeModeCase{"GameTimeStandsStillAtZero", 0.0f, false, 0.0f},
                                           TimeModeCase{"UnscaledGoesOnAtZero", 0.0f, true, 0.5f},
                                           TimeModeCase{"GameTimeAtHalfSpeed", 0.5f, false, 0.25f},
                                           TimeModeCase{"UnscaledIgnoresFastTime", 2.0f, true, 0.5f}),
                         [](const auto& info) { return std::string(info.param.name); });

// A mechanism with its moving part below it and a counter on it, like a swing bridge and its deck.
class TweenTargetLossTest : public TweenSystemTest {
public:
    // The ways a tween can lose its footing. In the first three the target itself goes, directly
    // or along with its parent; with LinkedOwner the target stays and only the component named in
    // SetLink goes.
    enum class Loss { TargetObject, TargetComponent, TargetsParent, LinkedOwner };

protected:
    void SetUp() override {
        TweenSystemTest::SetUp();
        mechanism = scene.CreateObject("Mechanism");
        owner = mechanism->AddComponent<Dial>();
        // The deck hangs below the mechanism and is destroyed with it, while the dial's object
        // stands apart and survives that.
        deck = &MakeObject("Deck", &mechanism->transform());
        dialObject = scene.CreateObject("Dial");
        dial = dialObject->AddComponent<Dial>();
    }

    SceneObject* mechanism = nullptr;
    Dial* owner = nullptr;
    Transform* deck = nullptr;
    SceneObject* dialObject = nullptr;
    Dial* dial = nullptr;
};

class TweenTargetLossCaseTest : public TweenTargetLossTest,
                                public ::testing::WithParamInterface<TweenTargetLossTest::Loss> {};

// Run under the sanitizer: a tween that touched its target after the loss would be caught reading freed memory.
TEST_P(TweenTargetLossCaseTest, StopsForGoodWithoutItsCallback) {
    bool completed = false;
    Tween tween;
    switch (GetParam()) {
        case Loss::TargetObject:
        case Loss::TargetComponent:
            // The tween goes through the accessor pair here, because the writes counted further
            // down are those made by SetValue.
            tween = Tweens::To(*dial, &Dial::Value, &Dial::SetValue, 1.0f, 1.0f);
            break;
        case Loss::TargetsParent:
            tween = Tweens::LocalMove(*deck, Vector3(0.0f, 5.0f, 0.0f), 1.0f);
            break;
        case Loss::LinkedOwner:
            tween = Tweens::To(*dial, &Dial::Value, &Dial::SetValue, 1.0f, 1.0f).SetLink(*owner);
            break;
    }
    tween.OnComplete([&] { completed = true; });
    Run(0.5f);

    // Taken while the dial is still alive: a plain pointer could not tell afterwards whether the
    // component is gone, but the Ref can be tested.
    const Ref<Dial> survivor(dial);
    switch (GetParam()) {
        case Loss::TargetObject:
            scene.Destroy(dialObject);
            break;
        case Loss::TargetComponent:
            scene.Destroy(dial);
            break;
        case Loss::TargetsParent:
        case Loss::LinkedOwner:
            scene.Destroy(mechanism);
            break;
    }
    // Carries out the destruction at once, with no frame in between, so the tween gets no further
    // write and the count stays at exactly 30.
    internal::EngineAccess::FlushDestructions(scene);
    // Half a second was left, so a tween that had missed the loss would reach its end and call
    // back within this time.
    Run(1.0f);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_FALSE(completed);
    tween.Kill(true);
    EXPECT_FALSE(completed) << "not even a completing kill reaches the lost target";
    if (GetParam() == Loss::LinkedOwner) {
        ASSERT_TRUE(survivor);
        // No ease was set, so the default OutQuad applies: halfway it gives 1 - (1 - 0.5)^2 =
        // 0.75.
        EXPECT_NEAR(survivor->value, 0.75f, 1e-4f) << "the target itself lives on where the tween left it";
        EXPECT_EQ(survivor->writes, 30);
    }
    // A tween that lost its target or its link is also dropped from the system, not merely skipped
    // in later frames.
    EXPECT_EQ(scene.System<TweenSystem>().ActiveCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Losses, TweenTargetLossCaseTest,
                         ::testing::Values(TweenTargetLossTest::Loss::TargetObject,
                                           TweenTargetLossTest::Loss::TargetComponent,
                                           TweenTargetLossTest::Loss::TargetsParent,
                                           TweenTargetLossTest::Loss::LinkedOwner));

// Destroy waits for the end of the frame, and so does the tween: it writes in the frame the request is made.
TEST_F(TweenTargetLossTest, WritesUntilTheEndOfTheFrameOfTheDestroyRequest) {
    Tweens::To(*dial, &Dial::Value, &Dial::SetValue, 1.0f, 1.0f);
    Run(0.5f);
    scene.Destroy(dialObject);
    // The request alone neither writes nor stops anything: the count is still that of the 30
    // frames run so far.
    EXPECT_EQ(dial->writes, 30);
    // The object goes at the end of this frame, so dial must not be read after this line; only the
    // lookup by name can still be asked.
    scene.StepFrames(1);
    EXPECT_EQ(scene.Find("Dial"), nullptr);
}

TEST_F(TweenSystemTest, InactiveTargetKeepsRunningToItsEnd) {
    Transform& deck = MakeObject("Deck");
    bool completed = false;
    Tweens::LocalMoveY(deck, 10.0f, 0.5f).OnComplete([&] { completed = true; });
    Run(0.25f);
    // Deactivating is not a loss like destroying: the second quarter of a second still counts, and
    // the move ends on time at 0.5 s.
    deck.gameObject().SetActive(false);
    Run(0.25f);
    EXPECT_TRUE(completed);
    EXPECT_EQ(deck.localPosition().y, 10.0f);
}

class TweenKillOfTest : public TweenSystemTest, public ::testing::WithParamInterface<bool> {};

// The parameter chooses between leaving the values where they are and jumping to the end values.
// The count and the effect on the other object must be the same either way.
TEST_P(TweenKillOfTest, KillsEveryTweenOfThatTargetAlsoInsideSequencesAndNoOther) {
    const bool complete = GetParam();
    Transform& button = MakeObject("Button");
    Transform& other = MakeObject("Other");
    Tweens::LocalMove(button, Vector3(4.0f, 0.0f, 0.0f), 1.0f);
    Tweens::Scale(button, 2.0f, 1.0f);
    const Tween otherMove = Tweens::LocalMove(other, Vector3(4.0f, 0.0f, 0.0f), 1.0f);
    const Tween buttonTurn = Tweens::LocalRotate(button, Vector3(0.0f, 90.0f, 0.0f), 1.0f);
    const Tween otherScale = Tweens::Scale(other, 3.0f, 1.0f);
    // Join runs the scale alongside the turn, so the sequence lasts one second and holds one tween
    // of each target.
    const TweenSequence sequence = Tweens::Sequence().Append(buttonTurn).Join(otherScale);
    Run(0.5f);

    // The three are the move, the scale and the turn inside the sequence; the two tweens of the
    // other object don't count.
    EXPECT_EQ(Tweens::KillTweensOf(button, complete), 3);
    if (complete) {
        test::ExpectVectorNear(button.localPosition(), Vector3(4.0f, 0.0f, 0.0f));
        test::ExpectVectorNear(button.localScale(), Vector3(2.0f, 2.0f, 2.0f));
        EXPECT_EQ(button.localEulerAngles().y, 90.0f);
    }
    // Halfway along after a plain kill, at the end value after a completing one. The value must
    // hold still from here in both cases.
    const Vector3 heldAt = button.localPosition();
    Run(1.0f);
    test::ExpectVectorNear(button.localPosition(), heldAt);
    EXPECT_FALSE(buttonTurn.IsActive());
    EXPECT_FALSE(otherMove.IsActive()) << "ran to its own end";
    test::ExpectVectorNear(other.localPosition(), Vector3(4.0f, 0.0f, 0.0f));
    test::ExpectVectorNear(other.localScale(), Vector3(3.0f, 3.0f, 3.0f), 1e-4f, "the sequence went on");
    EXPECT_EQ(Tweens::KillTweensOf(button), 0);
    // Losing one of its tweens neither stops the sequence nor keeps it from ending: it plays the
    // rest and finishes after its second.
    EXPECT_FALSE(sequence.IsActive());
}

INSTANTIATE_TEST_SUITE_P(KeptAndCompleted, TweenKillOfTest, ::testing::Bool());

// A mechanism's completion raises an event on which the car starts a new ramp and drops its old one.
TEST_F(TweenSystemTest, CallbacksMayStartAndKillTweensDuringTheTweenPhase) {
    Dial& motion = MakeDial("Motion");
    Dial& oldRamp = MakeDial("OldRamp");
    Dial& newRamp = MakeDial("NewRamp");
    // Declared before the first tween because that tween's callback captures it by reference; the
    // handle is filled in further down, well before the callback runs.
    Tween killed;
    Tweens::To(motion, &Dial::value, 1.0f, 0.5f).OnComplete([&] {
        killed.Kill();
        Tweens::To(newRamp, &Dial::Value, &Dial::SetValue, 1.0f, 1.0f).SetEase(Ease::Linear);
    });
    // Made after the motion tween, so its turn in a frame comes later. The kill from the callback
    // therefore still prevents this frame's write.
    killed = Tweens::To(oldRamp, &Dial::value, 1.0f, 1.0f).SetEase(Ease::Linear);
    // The motion takes 0.5 s, so it completes in frame 30; these 29 frames stop just short of it.
    scene.StepFrames(29);
    const float oldRampBefore = oldRamp.value;
    scene.StepFrames(1);
    EXPECT_EQ(oldRamp.value, oldRampBefore) << "killed before its turn in the same frame";
    EXPECT_EQ(newRamp.writes, 0) << "a tween made in the tween phase waits for the next frame";
    EXPECT_EQ(newRamp.value, 0.0f);
    scene.StepFrames(1);
    // The first frame of the new ramp moves it by one frame's share of its second, without
    // catching up on the frame in which it was made.
    EXPECT_NEAR(newRamp.value, 1.0f / 60.0f, 1e-5f);
}

TEST_F(TweenSystemTest, ThrowingCallbackStopsItsTweenAndNothingElse) {
    test::LogCapture log;
    Dial& thrower = MakeDial("Thrower");
    Dial& bystander = MakeDial("Bystander");
    // Throws on the first update. Were the tween kept, the error would be logged again frame after
    // frame, and the single message expected below would not match.
    const Tween bad = Tweens::To(thrower, &Dial::value, 1.0f, 0.5f).OnUpdate([] { throw std::runtime_error("bad"); });
    Tweens::To(bystander, &Dial::value, 1.0f, 0.5f);
    EXPECT_NO_THROW(Run(1.0f));
    EXPECT_FALSE(bad.IsActive());
    EXPECT_EQ(bystander.value, 1.0f);
    EXPECT_EQ(log.Texts(Log::Level::Error),
              std::vector<std::string>{"Tween: a callback or property accessor threw; the tween was stopped."});
}

TEST_F(TweenSystemTest, HandlesOutliveTheirScene) {
    Tween tween;
    TweenSequence sequence;
    {
        // A scene of its own, destroyed at the closing brace while both handles live on outside
        // it. The sequence is given this scene, so it ends with it too.
        Scene level;
        Transform& deck = level.CreateObject("Deck")->transform();
        tween = Tweens::LocalMoveX(deck, 3.0f, 1.0f);
        sequence = Tweens::Sequence(level).Append(Tweens::ScaleY(deck, 2.0f, 1.0f));
        level.StepFrames(10);
        EXPECT_TRUE(tween.IsActive());
    }
    EXPECT_FALSE(tween.IsActive());
    EXPECT_FALSE(sequence.IsActive());
    // Setters on a handle whose scene is gone do nothing but still return a handle, so a whole
    // chain ending in a completing kill must pass without touching freed memory.
    tween.SetEase(Ease::Linear).Kill(true);
    sequence.AppendInterval(1.0f).Kill(true);
}

TEST_F(TweenSystemTest, TargetOutsideAnySceneIsReportedAndGetsAnEmptyHandle) {
    test::LogCapture log;
    // A detached object belongs to no scene, so there is no tween system to run the tween. The
    // call reports this and leaves the scale untouched.
    const std::unique_ptr<SceneObject> prefab = SceneObject::CreateDetached("Template");
    const Tween tween = Tweens::ScaleY(prefab->transform(), 2.0f, 0.6f);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_EQ(log.Texts(Log::Level::Error),
              std::vector<std::string>{"Tweens: 'Template' is not in a scene; no tween was made."});
    EXPECT_EQ(prefab->transform().localScale().y, 1.0f);
}

}  // namespace
}  // namespace rw
