/*
 * Checks rotation tweens that add their angles to the starting pose, about the object's own axes
 * or those outside it. Each test starts a tween on an object made by the fixture, advances the
 * scene, and compares the pose with one worked out separately. One suite follows an endless turn
 * frame by frame and another checks end poses only. The last test turns the child of a tilted
 * parent, where world and local axes differ.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "tests/platform/tween/TweenFixture.h"

namespace rw {
namespace {

class RelativeRotationTweenTest : public test::TweenFixture {
protected:
    // The base class is constructed before this member, so MakeObject can already be used here.
    Transform& part = MakeObject("Part");
};

class TweenEndlessTurnTest : public RelativeRotationTweenTest, public ::testing::WithParamInterface<RotateMode> {};

// The shop's preview turns a whole turn every 12 s, forever. A turn to "start + 360" as a target rotation is no
// turn at all; relative to the start it must go round at an even half degree a frame.
TEST_P(TweenEndlessTurnTest, WholeTurnGoesRoundAtAnEvenPaceForever) {
    part.SetLocalEulerAngles(Vector3(0.0f, 30.0f, 0.0f));
    // A loop count of -1 repeats forever. Restart jumps back to the start heading, which is the
    // same pose as a whole turn later, so the seam between loops must not show. With the linear
    // ease, 360 degrees in 12 s is 30 a second, or 0.5 a frame at 60 frames a second.
    const Tween turn = Tweens::LocalRotate(part, Vector3(0.0f, 360.0f, 0.0f), 12.0f, GetParam())
                           .SetEase(Ease::Linear)
                           .SetLoops(-1, LoopType::Restart);
    float previous = part.localEulerAngles().y;
    // 30 s are two and a half loops, so the seam is crossed at 12 s and at 24 s.
    for (int frame = 1; frame <= 60 * 30; ++frame) {
        scene.StepFrames(1);
        const float heading = part.localEulerAngles().y;
        // DeltaAngle gives the shortest signed difference, so a step from 359.8 to 0.3 counts as
        // 0.5 and not as -359.5. Turning the wrong way would give -0.5.
        ASSERT_NEAR(Mathf::DeltaAngle(previous, heading), 0.5f, 1e-2f) << "frame " << frame;
        previous = heading;
        // After 3 s the part has turned 90 degrees from its start at 30.
        if (frame == 60 * 3) {
            EXPECT_NEAR(heading, 120.0f, 1e-2f);
        }
        if (frame == 60 * 6) {
            EXPECT_NEAR(heading, 210.0f, 1e-2f) << "half a turn from the start";
        }
    }
    EXPECT_TRUE(turn.IsActive());
}

INSTANTIATE_TEST_SUITE_P(Modes, TweenEndlessTurnTest,
                         ::testing::Values(RotateMode::WorldAxisAdd, RotateMode::LocalAxisAdd), [](const auto& info) {
                             return std::string(info.param == RotateMode::WorldAxisAdd ? "ParentAxes" : "OwnAxes");
                         });

struct TurnCase {
    const char* name;
    Vector3 start;
    Vector3 by;
    RotateMode mode;
    Quaternion end;
    // Where the turn adds onto the Euler angles they read back as start + by; elsewhere only the pose counts.
    bool readsBackAccumulated;
};

class TweenRelativeTurnTest : public RelativeRotationTweenTest, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(TweenRelativeTurnTest, EndsOnTheStartTurnedByTheAngles) {
    const TurnCase& c = GetParam();
    part.SetLocalEulerAngles(c.start);
    // The returned tween is not kept; it runs to its end without a handle.
    Tweens::LocalRotate(part, c.by, 0.5f, c.mode);
    Run(0.5f);
    EXPECT_TRUE(Quaternion::Approximately(part.localRotation(), c.end));
    if (c.readsBackAccumulated) {
        const Vector3 sum = c.start + c.by;
        // Angles read back lie between 0 and 360, so the sum is wrapped the same way: 30 + 450 =
        // 480 becomes 120, and 10 - 360 = -350 becomes 10.
        const Vector3 expected(Mathf::Repeat(sum.x, 360.0f), Mathf::Repeat(sum.y, 360.0f),
                               Mathf::Repeat(sum.z, 360.0f));
        EXPECT_EQ(part.localEulerAngles(), expected);
    }
}

// These two repeat the start angles of the cases that use them, so a change to one must be made in
// both places.
const Quaternion Deck = Quaternion::Euler(-90.0f, 90.0f, 90.0f);
const Quaternion Tilted = Quaternion::Euler(20.0f, 0.0f, 0.0f);

// A turn about the parent's axes is multiplied on the left of the start rotation, one about the
// object's own axes on the right. The two tilted cases differ only in this, and only the parent's
// turn reads back as the plain sum (20, 90, 0).
INSTANTIATE_TEST_SUITE_P(Cases, TweenRelativeTurnTest,
                         ::testing::Values(TurnCase{"OneAndAQuarterTurns",
                                                    {0.0f, 30.0f, 0.0f},
                                                    {0.0f, 450.0f, 0.0f},
                                                    RotateMode::WorldAxisAdd,
                                                    Quaternion::Euler(0.0f, 120.0f, 0.0f),
                                                    true},
                                           TurnCase{"DeckQuarterTurn",
                                                    {-90.0f, 90.0f, 90.0f},
                                                    {0.0f, 90.0f, 0.0f},
                                                    RotateMode::WorldAxisAdd,
                                                    Quaternion::AngleAxis(90.0f, Vector3::Up()) * Deck,
                                                    true},
                                           TurnCase{"RollBackAWholeTurn",
                                                    {0.0f, 0.0f, 10.0f},
                                                    {0.0f, 0.0f, -360.0f},
                                                    RotateMode::LocalAxisAdd,
                                                    Quaternion::Euler(0.0f, 0.0f, 10.0f),
                                                    true},
                                           TurnCase{"TiltedTurnAboutItsOwnUp",
                                                    {20.0f, 0.0f, 0.0f},
                                                    {0.0f, 90.0f, 0.0f},
                                                    RotateMode::LocalAxisAdd,
                                                    Tilted* Quaternion::AngleAxis(90.0f, Vector3::Up()),
                                                    false},
                                           TurnCase{"TiltedTurnAboutTheParentsUp",
                                                    {20.0f, 0.0f, 0.0f},
                                                    {0.0f, 90.0f, 0.0f},
                                                    RotateMode::WorldAxisAdd,
                                                    Quaternion::AngleAxis(90.0f, Vector3::Up()) * Tilted,
                                                    true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RelativeRotationTweenTest, WorldTurnUnderAParentTurnsAboutTheWorldAxes) {
    Transform& parent = MakeObject("Parent");
    // Rolled by 90 degrees, the parent's up axis lies along the world's x axis, so a turn about
    // the wrong up gives a clearly different pose.
    parent.SetLocalEulerAngles(Vector3(0.0f, 0.0f, 90.0f));
    Transform& child = MakeObject("Child", &parent);
    const Quaternion before = child.rotation();
    Tweens::Rotate(child, Vector3(0.0f, 180.0f, 0.0f), 0.5f, RotateMode::WorldAxisAdd).SetEase(Ease::Linear);
    // Halfway through a linear turn of 180 degrees the child must stand at 90. This also settles
    // the direction, which the end pose cannot, since turns of 180 and -180 degrees end alike.
    Run(0.25f);
    EXPECT_TRUE(Quaternion::Approximately(child.rotation(), Quaternion::AngleAxis(90.0f, Vector3::Up()) * before));
    Run(0.25f);
    EXPECT_TRUE(Quaternion::Approximately(child.rotation(), Quaternion::AngleAxis(180.0f, Vector3::Up()) * before));
}

}  // namespace
}  // namespace rw
