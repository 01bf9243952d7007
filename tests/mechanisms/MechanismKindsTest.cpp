/*
 * Runs the same checks over the bridge, swing bridge, curve and trap through their common base,
 * using the fixture to build, press and step them. A press starts a motion, stepped frames carry
 * it on, and its end raises the state event that the fixture counts; the tests then compare that
 * count and IsPassable with what a taken or a dropped press would give. The later suites add two
 * conditions under which a press must be refused: the car being on the mechanism, and a part that
 * is gone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/mechanisms/MechanismFixture.h"

namespace rw::test {
namespace {

// What every kind shares: presses during a motion are dropped, a kind is idle again when it announces the end of a
// motion, and a motion outlives neither its mechanism nor a missing part.
class MechanismKindTest : public MechanismFixture, public ::testing::WithParamInterface<Kind> {};

// The second press comes 15 frames into the motion, and the last second leaves time for another
// motion to finish. Had that press been kept or queued, the count would be 2 and the mechanism
// closed again.
TEST_P(MechanismKindTest, PressDuringAMotionIsDropped) {
    Mechanisms& mechanism = Add(GetParam(), false);
    Press();
    RunSeconds(0.25f);
    Press();
    RunSeconds(1.0f);
    EXPECT_EQ(stateChanges, 1);
    EXPECT_TRUE(mechanism.IsPassable()) << "one motion only, so the state flipped once";
}

// The two windows of 42 frames each must hold exactly one end of motion. A motion of 0.5 s, for
// example, ends at 0.5 s and again at about 1.0 s. One longer than 0.7 s, or shorter than half of
// that, would break the counts. The fixture clears its flag before it presses, so the second event
// starts no third motion.
TEST_P(MechanismKindTest, PressFromTheStateEventIsTaken) {
    Mechanisms& mechanism = Add(GetParam(), false);
    pressOnStateChange = true;
    Press();
    RunSeconds(0.7f);
    EXPECT_EQ(stateChanges, 1);
    RunSeconds(0.7f);
    EXPECT_EQ(stateChanges, 2) << "the press made from the first event started a second motion";
    EXPECT_FALSE(mechanism.IsPassable());
}

// The press and both waits cover 0.8 s, longer than a whole motion takes in the test above, so a
// completion that still ran would have been counted. The reference must not be used after Destroy.
TEST_P(MechanismKindTest, RemovedMidMotionItsCompletionNeverRuns) {
    Mechanisms& mechanism = Add(GetParam(), false);
    Press();
    RunSeconds(0.2f);
    // The parts stay; only the link of the motion to the mechanism keeps the completion from reaching it.
    scene.Destroy(&mechanism);
    RunSeconds(0.6f);
    EXPECT_EQ(stateChanges, 0);
}

INSTANTIATE_TEST_SUITE_P(Kinds, MechanismKindTest,
                         ::testing::Values(Kind::MovableBridge, Kind::SwingBridge, Kind::Curve90, Kind::Trap),
                         [](const ::testing::TestParamInfo<Kind>& info) {
                             // Prints through the operator<< of Kind in the fixture header, which
                             // yields plain letters and digits as gtest names require.
                             return ::testing::PrintToString(info.param);
                         });

// One press made with the car aboard: the state before it, and whether it should start a motion.
struct CarAboardCase {
    Kind kind;
    bool passable;
    bool accepted;
};

class CarAboardTest : public MechanismFixture, public ::testing::WithParamInterface<CarAboardCase> {};

// With the car committed, a passable mechanism must not turn or rise under it; a bridge or trap the car waits at
// must still open; a curve never turns once the car is on it.
TEST_P(CarAboardTest, PressIsTakenOnlyWhereTheCarWaits) {
    const CarAboardCase& c = GetParam();
    Mechanisms& mechanism = Add(c.kind, c.passable);
    // There is no car in this scene; setting the flag by hand is all the mechanism gets to know of
    // one.
    mechanism.isVehicleOnMechanism = true;
    Press();
    RunSeconds(1.0f);
    EXPECT_EQ(stateChanges, c.accepted ? 1 : 0);
    // A taken press flips the state and a refused one keeps it. Closed and accepted gives true,
    // passable and refused gives true, and the closed curve, refused as well, stays false.
    EXPECT_EQ(mechanism.IsPassable(), c.accepted != c.passable);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, CarAboardTest,
    ::testing::Values(CarAboardCase{Kind::MovableBridge, true, false}, CarAboardCase{Kind::MovableBridge, false, true},
                      CarAboardCase{Kind::SwingBridge, true, false}, CarAboardCase{Kind::SwingBridge, false, true},
                      CarAboardCase{Kind::Trap, true, false}, CarAboardCase{Kind::Trap, false, true},
                      CarAboardCase{Kind::Curve90, true, false}, CarAboardCase{Kind::Curve90, false, false}),
    [](const ::testing::TestParamInfo<CarAboardCase>& info) {
        return ::testing::PrintToString(info.param.kind) + (info.param.passable ? "Passable" : "Closed");
    });

// Parts go missing in two ways: the reference itself is dropped or cleared, or it stays in place
// while the object it points to is destroyed.
enum class Breakage {
    BridgeWithOneLeaf,
    BridgeLeafDestroyed,
    SwingWithoutDeck,
    CurveWithoutPivot,
    TrapBarrierDestroyed
};

struct BrokenPartCase {
    const char* name;
    Breakage breakage;
    // The whole log text, compared exactly, so a change of wording in a mechanism has to be made
    // here too.
    std::string error;
    // What IsPassable must answer with the part gone. A lowered bridge that lost a leaf still says
    // true from its own state, whereas the swing bridge and the curve, both built passable, must
    // say false.
    bool passable;
};

class BrokenPartTest : public MechanismFixture, public ::testing::WithParamInterface<BrokenPartCase> {
protected:
    // Breaks the part only after the fixture has posed, adopted and started a complete mechanism,
    // so neither the designer edit nor the first frame meets the gap.
    Mechanisms& Build(Breakage breakage) {
        switch (breakage) {
            case Breakage::BridgeWithOneLeaf: {
                MovableBridgeMechanism& bridge = AddBridge(true);
                bridge.rotationPart.pop_back();
                return bridge;
            }
            case Breakage::BridgeLeafDestroyed: {
                MovableBridgeMechanism& bridge = AddBridge(false);
                scene.Destroy(&bridge.rotationPart[1]->gameObject());
                // Steps a frame with the leaf gone, so the empty-log check before the first press
                // covers that frame as well.
                scene.StepFrames(1);
                return bridge;
            }
            case Breakage::SwingWithoutDeck: {
                SwingBridgeMechanism& swing = AddSwing(true);
                swing.rotationPart = nullptr;
                return swing;
            }
            case Breakage::CurveWithoutPivot: {
                Curve90Mechanism& curve = AddCurve(0.0f, 0);
                curve.pivot = nullptr;
                return curve;
            }
            case Breakage::TrapBarrierDestroyed: {
                TrapMechanism& trap = AddTrap(true);
                scene.Destroy(&trap.scalingPart->gameObject());
                scene.StepFrames(1);
                return trap;
            }
        }
        // Reached only by a value outside the enumerators; it gives the function a result on that
        // path too.
        return AddTrap(true);
    }
};

// Pressing twice is what proves the single report: the list must hold exactly one error, so the
// second press has to be ignored silently.
TEST_P(BrokenPartTest, ReportedOnceAndPressesDoNothing) {
    const BrokenPartCase& c = GetParam();
    Mechanisms& mechanism = Build(c.breakage);
    EXPECT_TRUE(log.Lines().empty()) << "nothing is reported before a press needs the part";
    Press();
    RunSeconds(1.0f);
    Press();
    RunSeconds(1.0f);
    EXPECT_EQ(log.Texts(Log::Level::Error), std::vector<std::string>{c.error});
    EXPECT_EQ(stateChanges, 0);
    EXPECT_EQ(mechanism.IsPassable(), c.passable);
}

INSTANTIATE_TEST_SUITE_P(
    Parts, BrokenPartTest,
    ::testing::Values(
        BrokenPartCase{"BridgeWithOneLeaf", Breakage::BridgeWithOneLeaf,
                       "MovableBridgeMechanism on \"Bridge\": rotationPart holds 1 of the two leaves it needs; its "
                       "presses are ignored.",
                       false},
        BrokenPartCase{"BridgeLeafDestroyed", Breakage::BridgeLeafDestroyed,
                       "MovableBridgeMechanism on \"Bridge\": rotationPart[1] is empty; its presses are ignored.",
                       true},
        BrokenPartCase{"SwingWithoutDeck", Breakage::SwingWithoutDeck,
                       "SwingBridgeMechanism on \"Swing\": rotationPart is empty; its presses are ignored.", false},
        BrokenPartCase{"CurveWithoutPivot", Breakage::CurveWithoutPivot,
                       "Curve90Mechanism on \"Curve\": pivot is empty; its presses are ignored.", false},
        // The trap still answers from its own state: raised, so the car keeps waiting in front.
        BrokenPartCase{"TrapBarrierDestroyed", Breakage::TrapBarrierDestroyed,
                       "TrapMechanism on \"Trap\": scalingPart is empty; its presses are ignored.", false}),
    [](const ::testing::TestParamInfo<BrokenPartCase>& info) { return info.param.name; });

}  // namespace
}  // namespace rw::test
