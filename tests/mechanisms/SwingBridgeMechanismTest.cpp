/*
 * Turns a swing bridge by presses and checks the heading its deck reaches and at which headings a
 * car may cross. The fixture base supplies the scene, the press, the clock and the count of state
 * events, while AddSwing decides whether the deck starts along the road (heading 0) or across it
 * (heading 90). A test has to store the bridge that AddSwing returns before it presses or reads
 * the deck.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/mechanisms/MechanismFixture.h"

namespace rw::test {
namespace {

class SwingBridgeMechanismTest : public MechanismFixture {
protected:
    // Runs a little past the half-second turn, so the deck is at rest and its state event has been
    // raised before the next press.
    void PressAndFinish() {
        Press();
        RunSeconds(0.55f);
    }
    Vector3 Deck() const { return swing->rotationPart->localEulerAngles(); }

    // Null until the test assigns it from AddSwing; Deck() dereferences it without a check.
    SwingBridgeMechanism* swing = nullptr;
};

struct PressesCase {
    bool isPassThrough;
    int presses;
    bool passable;
};

class SwingPressesTest : public SwingBridgeMechanismTest, public ::testing::WithParamInterface<PressesCase> {};

TEST_P(SwingPressesTest, PassableAtTwoOfItsFourHeadings) {
    swing = &AddSwing(GetParam().isPassThrough);
    for (int i = 0; i < GetParam().presses; ++i) {
        PressAndFinish();
    }
    EXPECT_EQ(stateChanges, GetParam().presses);
    // From 90, three presses give 90 + 270 = 360, which is heading 0 and passable; from 0, one
    // press gives 90 and is not. Passable means 0 or 180.
    EXPECT_EQ(swing->IsPassable(), GetParam().passable) << "heading " << Deck().y;
}

INSTANTIATE_TEST_SUITE_P(Starts, SwingPressesTest,
                         ::testing::Values(PressesCase{false, 0, false}, PressesCase{false, 1, true},
                                           PressesCase{false, 2, false}, PressesCase{false, 3, true},
                                           PressesCase{true, 0, true}, PressesCase{true, 1, false},
                                           PressesCase{true, 2, true}, PressesCase{true, 3, false}),
                         [](const ::testing::TestParamInfo<PressesCase>& info) {
                             return std::string(info.param.isPassThrough ? "Along" : "Across") + "After" +
                                    std::to_string(info.param.presses);
                         });

class SwingHeadingsTest : public SwingBridgeMechanismTest, public ::testing::WithParamInterface<bool> {};

// The deck stands upright at X = -90, where Euler angles are not unique: its heading must still read back as set
// and grow by a quarter turn each press, with the upright X and Z untouched.
TEST_P(SwingHeadingsTest, HeadingGrowsByAQuarterTurnEveryPress) {
    swing = &AddSwing(GetParam());
    const int start = GetParam() ? 0 : 90;
    ASSERT_EQ(Deck(), Vector3(270.0f, static_cast<float>(start), 90.0f));
    // Eight presses are two full turns, so both starts cross the wrap from 360 to 0 twice: from 90
    // at presses 3 and 7, from 0 at presses 4 and 8.
    for (int press = 1; press <= 8; ++press) {
        PressAndFinish();
        const auto expected = static_cast<float>((start + 90 * press) % 360);
        EXPECT_EQ(Deck(), Vector3(270.0f, expected, 90.0f)) << "after press " << press;
    }
}

INSTANTIATE_TEST_SUITE_P(Starts, SwingHeadingsTest, ::testing::Bool(), [](const ::testing::TestParamInfo<bool>& info) {
    return std::string(info.param ? "Along" : "Across");
});

TEST_F(SwingBridgeMechanismTest, NotPassableWhileItTurnsOntoTheRoad) {
    swing = &AddSwing(false);
    Press();
    // At 60 frames a second, 29 frames are about 0.48 s, just short of the turn's end; the two
    // frames after the loop carry it past half a second.
    for (int frame = 0; frame < 29; ++frame) {
        scene.StepFrames(1);
        ASSERT_FALSE(swing->IsPassable()) << "frame " << frame << ", heading " << Deck().y;
        ASSERT_EQ(Deck().x, 270.0f);
    }
    scene.StepFrames(2);
    EXPECT_TRUE(swing->IsPassable());
}

struct HeadingCase {
    float heading;
    bool passable;
};

class SwingHeadingTest : public SwingBridgeMechanismTest, public ::testing::WithParamInterface<HeadingCase> {};

// The heading counts in whole degrees, truncated: just short of 180 is not along the road, just past 0 is.
TEST_P(SwingHeadingTest, WholeDegreesDecide) {
    swing = &AddSwing(true);
    // Sets the heading directly, without a press, so fractions that a finished turn never rests at
    // can be tried.
    swing->rotationPart->SetLocalEulerAngles(Vector3(-90.0f, GetParam().heading, 90.0f));
    EXPECT_EQ(swing->IsPassable(), GetParam().passable);
}

INSTANTIATE_TEST_SUITE_P(ReadBacks, SwingHeadingTest,
                         ::testing::Values(HeadingCase{179.9f, false}, HeadingCase{180.0f, true},
                                           HeadingCase{0.4f, true}, HeadingCase{359.9f, false},
                                           HeadingCase{90.0f, false}));

}  // namespace
}  // namespace rw::test
