#include <gtest/gtest.h>

#include "platform/device/Vibration.h"

namespace rw {
namespace {

class VibrationTest : public ::testing::Test {
protected:
    void SetUp() override { Vibration::ResetCount(); }
    void TearDown() override {
        Vibration::CloseHaptics();
        Vibration::SetEnabled(true);
        Vibration::ResetCount();
    }
};

// The player's vibration switch: while it is off a vibration is neither made nor counted.
TEST_F(VibrationTest, SwitchedOffItNeitherVibratesNorCounts) {
    Vibration::SetEnabled(false);
    Vibration::Vibrate();
    EXPECT_EQ(Vibration::Count(), 0);
    Vibration::SetEnabled(true);
    Vibration::Vibrate();
    EXPECT_EQ(Vibration::Count(), 1);
}

TEST_F(VibrationTest, CountsEveryVibrationUntilReset) {
    ASSERT_FALSE(Vibration::hasHaptics()) << "nothing opened a haptic device before";
    Vibration::Vibrate();
    Vibration::Vibrate();
    EXPECT_EQ(Vibration::Count(), 2);
    Vibration::ResetCount();
    EXPECT_EQ(Vibration::Count(), 0);
    Vibration::Vibrate();
    EXPECT_EQ(Vibration::Count(), 1);
}

// Test machines have no haptic device: opening finds none, and the game's vibrations are then only counted. Where
// one is found, it must rumble and count the same, and closing it leaves the count alone.
TEST_F(VibrationTest, OpeningAndClosingHapticsKeepsCounting) {
    const bool opened = Vibration::OpenHaptics();
    EXPECT_EQ(Vibration::hasHaptics(), opened);
    EXPECT_EQ(Vibration::OpenHaptics(), opened) << "opening again changes nothing";
    Vibration::Vibrate();
    Vibration::CloseHaptics();
    Vibration::CloseHaptics();
    EXPECT_FALSE(Vibration::hasHaptics());
    Vibration::Vibrate();
    EXPECT_EQ(Vibration::Count(), 2);
}

}  // namespace
}  // namespace rw
