#include <gtest/gtest.h>

#include "tests/mechanisms/MechanismFixture.h"

namespace rw::test {
namespace {

class MovableBridgeMechanismTest : public MechanismFixture {
protected:
    Vector3 Leaf(size_t index) const { return bridge->rotationPart[index]->localEulerAngles(); }

    MovableBridgeMechanism* bridge = nullptr;
};

// The state flips at the press, the leaves take 0.6 s and mirror each other all the way, and one motion of two
// leaves is one state event.
TEST_F(MovableBridgeMechanismTest, OnePressRaisesTheLeavesAndTheNextLowersThem) {
    bridge = &AddBridge(false);
    EXPECT_TRUE(bridge->IsWaitingBeforeMechanism());
    EXPECT_FALSE(bridge->IsWaitingOnMiddle());

    Press();
    EXPECT_FALSE(bridge->IsPassable()) << "closed to the car from the press on";
    RunSeconds(0.3f);
    EXPECT_GT(Leaf(1).x, 0.0f);
    EXPECT_LT(Leaf(1).x, 60.0f);
    EXPECT_NEAR(Leaf(0).x, 360.0f - Leaf(1).x, 1e-3f);
    EXPECT_EQ(stateChanges, 0);
    RunSeconds(0.25f);
    EXPECT_EQ(stateChanges, 0) << "0.6 s, not the swing bridge's 0.5";
    RunSeconds(0.1f);
    EXPECT_EQ(stateChanges, 1);
    EXPECT_EQ(Leaf(0), Vector3(300.0f, 0.0f, 0.0f));
    EXPECT_EQ(Leaf(1), Vector3(60.0f, 0.0f, 0.0f));

    Press();
    EXPECT_TRUE(bridge->IsPassable()) << "open to the car while the leaves are still coming down";
    RunSeconds(0.65f);
    EXPECT_EQ(stateChanges, 2);
    EXPECT_EQ(Leaf(0), Vector3::Zero());
    EXPECT_EQ(Leaf(1), Vector3::Zero());
}

}  // namespace
}  // namespace rw::test
