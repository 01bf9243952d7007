#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "tests/platform/tween/TweenFixture.h"

namespace rw {
namespace {

class RotationTweenTest : public test::TweenFixture {
protected:
    Transform& part = MakeObject("Part");
};

struct ShortestWayCase {
    const char* name;
    Vector3 start;
    Vector3 end;
    Vector3 endReadBack;
};

class RotationTweenShortestWayTest : public RotationTweenTest, public ::testing::WithParamInterface<ShortestWayCase> {};

// On the shortest way every pose lies on the arc between start and end: its angle from the start plus its angle to
// the end is the whole turn. The last frame reads back the Euler angles asked for, not an equivalent triple.
TEST_P(RotationTweenShortestWayTest, EveryFrameLiesOnTheShortArcAndTheEndReadsBackAsAsked) {
    const ShortestWayCase& c = GetParam();
    part.SetLocalEulerAngles(c.start);
    const Quaternion start = Quaternion::Euler(c.start);
    const Quaternion end = Quaternion::Euler(c.end);
    const float whole = Quaternion::Angle(start, end);
    Tweens::LocalRotate(part, c.end, 0.6f).SetEase(Ease::InOutCubic);
    for (int frame = 1; frame <= 36; ++frame) {
        scene.StepFrames(1);
        const Quaternion now = part.localRotation();
        ASSERT_NEAR(Quaternion::Angle(start, now) + Quaternion::Angle(now, end), whole, 0.05f) << "frame " << frame;
    }
    EXPECT_EQ(part.localEulerAngles(), c.endReadBack);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RotationTweenShortestWayTest,
    ::testing::Values(
        ShortestWayCase{"HeadingAcrossZero", {0.0f, 350.0f, 0.0f}, {0.0f, 10.0f, 0.0f}, {0.0f, 10.0f, 0.0f}},
        ShortestWayCase{"HeadingBackAcrossZero", {0.0f, 10.0f, 0.0f}, {0.0f, -10.0f, 0.0f}, {0.0f, 350.0f, 0.0f}},
        ShortestWayCase{"BridgeLeafUp", {0.0f, 0.0f, 0.0f}, {-60.0f, 0.0f, 0.0f}, {300.0f, 0.0f, 0.0f}},
        ShortestWayCase{"BridgeLeafDown", {60.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}},
        ShortestWayCase{"SpinnerPinOut", {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, -25.0f}, {0.0f, 0.0f, 335.0f}},
        ShortestWayCase{"CurveQuarterTurnToAFullTurn", {0.0f, 270.0f, 0.0f}, {0.0f, 360.0f, 0.0f}, {0.0f, 0.0f, 0.0f}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RotationTweenTest, HeadingFrom350To10PassesZeroAndNeverNears180) {
    part.SetLocalEulerAngles(Vector3(0.0f, 350.0f, 0.0f));
    Tweens::LocalRotate(part, Vector3(0.0f, 10.0f, 0.0f), 1.0f).SetEase(Ease::Linear);
    float nearestToZero = 360.0f;
    for (int frame = 1; frame <= 60; ++frame) {
        scene.StepFrames(1);
        const float heading = part.localEulerAngles().y;
        ASSERT_TRUE(heading >= 349.99f || heading <= 10.01f) << "frame " << frame << " heading " << heading;
        nearestToZero = std::min(nearestToZero, std::min(heading, 360.0f - heading));
    }
    EXPECT_LT(nearestToZero, 0.5f);
}

// A turn of a twentieth of a degree a frame still reads back where it is, frame by frame.
TEST_F(RotationTweenTest, SlowTurnReadsBackItsHeadingEveryFrame) {
    Tweens::LocalRotate(part, Vector3(0.0f, 6.0f, 0.0f), 2.0f).SetEase(Ease::Linear);
    for (int frame = 1; frame <= 120; ++frame) {
        scene.StepFrames(1);
        ASSERT_NEAR(part.localEulerAngles().y, 0.05f * static_cast<float>(frame), 1e-3f) << "frame " << frame;
    }
}

// The swing deck stands upright at X -90, where Euler angles are not unique; the bridge reads its heading back as
// the Y angle and passes at 0 and 180 only once the deck stands there.
TEST_F(RotationTweenTest, SwingDeckQuarterTurnsReadBackTheirHeadings) {
    part.SetLocalEulerAngles(Vector3(-90.0f, 90.0f, 90.0f));
    const float headings[] = {180.0f, 270.0f, 0.0f, 90.0f};
    for (float heading : headings) {
        const Vector3 from = part.localEulerAngles();
        Tweens::LocalRotate(part, from + Vector3(0.0f, 90.0f, 0.0f), 0.5f);
        for (int frame = 1; frame < 30; ++frame) {
            scene.StepFrames(1);
            const auto whole = static_cast<int>(part.localEulerAngles().y);
            ASSERT_NE(whole, 0) << "passable while still turning, towards " << heading;
            ASSERT_NE(whole, 180) << "passable while still turning, towards " << heading;
        }
        scene.StepFrames(1);
        EXPECT_EQ(part.localEulerAngles(), Vector3(270.0f, heading, 90.0f));
        EXPECT_TRUE(Quaternion::Approximately(part.localRotation(), Quaternion::Euler(-90.0f, heading, 90.0f)));
    }
}

TEST_F(RotationTweenTest, WorldRotationUnderATurnedParentEndsOnTheWorldAngles) {
    Transform& parent = MakeObject("Parent");
    parent.SetLocalEulerAngles(Vector3(0.0f, 90.0f, 0.0f));
    Transform& child = MakeObject("Child", &parent);
    Tweens::Rotate(child, Vector3(0.0f, 180.0f, 30.0f), 0.5f);
    Run(0.5f);
    EXPECT_TRUE(Quaternion::Approximately(child.rotation(), Quaternion::Euler(0.0f, 180.0f, 30.0f)));
    test::ExpectVectorNear(child.localEulerAngles(), Vector3(0.0f, 90.0f, 30.0f), 1e-2f);
}

// The spinner: the pin swings out in a third of the spin, holds, and a delayed tween swings it back in the last
// fifth, reading its start only then; the strip stops with it.
TEST_F(RotationTweenTest, SpinnerPinHoldsUntilItsDelayedReturn) {
    Transform& strip = MakeObject("Strip");
    const float spin = 2.4f;
    bool granted = false;
    Tweens::LocalRotate(part, Vector3(0.0f, 0.0f, -25.0f), spin / 3.0f).SetEase(Ease::InOutCubic);
    Tweens::LocalMoveX(strip, -31.5f, spin).SetEase(Ease::InOutCubic);
    Tweens::LocalRotate(part, Vector3::Zero(), spin * 0.2f)
        .SetDelay(spin * 0.8f)
        .SetEase(Ease::InOutCubic)
        .OnComplete([&] {
            granted = true;
            EXPECT_EQ(strip.localPosition().x, -31.5f) << "the strip has stopped by then";
        });
    Run(spin / 3.0f);
    EXPECT_EQ(part.localEulerAngles().z, 335.0f);
    Run(spin * 0.8f - spin / 3.0f);
    EXPECT_EQ(part.localEulerAngles().z, 335.0f) << "held until four fifths";
    Run(spin * 0.2f - 1.0f / 60.0f);
    EXPECT_FALSE(granted);
    scene.StepFrames(1);
    EXPECT_TRUE(granted);
    EXPECT_EQ(part.localEulerAngles(), Vector3::Zero());
}

}  // namespace
}  // namespace rw
