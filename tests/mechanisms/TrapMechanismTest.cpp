/*
 * Presses a barrier down and up again, checking that passability flips at the press while the
 * height scale and the state event follow over 0.6 s.
 */
#include <gtest/gtest.h>

#include "tests/mechanisms/MechanismFixture.h"

namespace rw::test {
namespace {

class TrapMechanismTest : public MechanismFixture {};

TEST_F(TrapMechanismTest, OnePressSinksTheBarrierAndTheNextRaisesIt) {
    TrapMechanism& trap = AddTrap(true);
    EXPECT_TRUE(trap.IsWaitingBeforeMechanism());

    Press();
    EXPECT_TRUE(trap.IsPassable()) << "a sinking barrier already answers passable";
    RunSeconds(0.3f);
    EXPECT_GT(trap.scalingPart->localScale().y, 0.0f);
    EXPECT_LT(trap.scalingPart->localScale().y, 2.0f);
    // This makes 0.55 s since the press, so the event is still due; the next 0.1 s passes the end.
    RunSeconds(0.25f);
    EXPECT_EQ(stateChanges, 0);
    RunSeconds(0.1f);
    EXPECT_EQ(stateChanges, 1);
    EXPECT_EQ(trap.scalingPart->localScale(), Vector3(1.0f, 0.0f, 1.5f)) << "only the height changes";

    Press();
    EXPECT_FALSE(trap.IsPassable());
    RunSeconds(0.65f);
    EXPECT_EQ(stateChanges, 2);
    EXPECT_EQ(trap.scalingPart->localScale(), Vector3(1.0f, 2.0f, 1.5f));
}

}  // namespace
}  // namespace rw::test
