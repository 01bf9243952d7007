/*
 * Checks what the in-level panel shows at two moments: when a level starts, where the saved level
 * and key numbers set the caption and icons, and when a key is picked up during play. The tables
 * write icon rows as strings of E and C, which the fixture turns into sprites and back. A last
 * test removes one icon to see that the others are still set.
 */
#include <string>

#include "platform/core/Transform.h"
#include "tests/ui/HudFixture.h"
#include "vehicle/VehicleController.h"

namespace rw::test {
namespace {

struct CaptionCase {
    const char* what;
    int32_t savedLevel;
    const char* caption;
};

class GamePanelCaptionTest : public HudFixture, public ::testing::WithParamInterface<CaptionCase> {};

TEST_P(GamePanelCaptionTest, TheLevelStartWritesLevelAndTheSavedNumber) {
    // Saved before StartGame, so the whole start runs with this level number.
    Store().SetInt("Level", GetParam().savedLevel);
    StartGame();
    // A marker text makes the write visible: if it survives three frames and then changes with the
    // tap, the level start wrote the caption.
    game->currentLevelText->text = "from the scene";
    Step(3);
    EXPECT_EQ(game->currentLevelText->text, "from the scene") << "nothing but the level start sets the caption";
    TapToPlay();
    EXPECT_EQ(game->currentLevelText->text, GetParam().caption);
}

INSTANTIATE_TEST_SUITE_P(Table, GamePanelCaptionTest,
                         ::testing::Values(CaptionCase{"first", 1, "LEVEL 1"}, CaptionCase{"single", 2, "LEVEL 2"},
                                           CaptionCase{"twoDigits", 10, "LEVEL 10"},
                                           CaptionCase{"threeDigits", 120, "LEVEL 120"}),
                         [](const auto& info) { return std::string(info.param.what); });

// The row before the start is part of each case because saved counts of 1 to 3 touch one icon
// only: 2 keys turn EEE into ECE, but CEE into CCE.
struct KeysCase {
    const char* what;
    int32_t savedKeys;
    const char* before;  // the icons as the last level left them
    const char* after;
};

class GamePanelKeysAtStartTest : public HudFixture, public ::testing::WithParamInterface<KeysCase> {};

TEST_P(GamePanelKeysAtStartTest, TheSavedKeysSetTheIcons) {
    Store().SetInt("Keys", GetParam().savedKeys);
    StartGame();
    // Set after the scene exists but before the tap, since the tap is what applies the saved keys
    // to the row.
    SetKeyIcons(GetParam().before);
    TapToPlay();
    EXPECT_EQ(KeyIcons(), GetParam().after);
}

INSTANTIATE_TEST_SUITE_P(
    Table, GamePanelKeysAtStartTest,
    ::testing::Values(KeysCase{"noneClearsTheRow", 0, "CCC", "EEE"}, KeysCase{"oneSetsTheFirst", 1, "EEE", "CEE"},
                      // only the newest icon is set; the rest keep what they showed
                      KeysCase{"twoSetsOnlyTheSecond", 2, "EEE", "ECE"}, KeysCase{"twoAfterOne", 2, "CEE", "CCE"},
                      KeysCase{"threeSetsOnlyTheThird", 3, "ECE", "ECC"}, KeysCase{"fourFillsTheRow", 4, "EEE", "CCC"},
                      KeysCase{"fiveFillsTheRow", 5, "ECE", "CCC"}),
    [](const auto& info) { return std::string(info.param.what); });

// The expected row and the expected shake are separate: a full row stays CCC, and no icon may
// move.
struct PickupCase {
    const char* what;
    const char* before;
    const char* after;
    int shaken;  // the icon that shakes; -1 for none
};

class GamePanelKeyPickupTest : public HudFixture, public ::testing::WithParamInterface<PickupCase> {};

TEST_P(GamePanelKeyPickupTest, APickupFillsTheFirstEmptyIconAndShakesIt) {
    StartGame();
    TapToPlay();
    // Set after the tap this time: with no saved keys the level start clears the row and would
    // wipe this pattern.
    SetKeyIcons(GetParam().before);
    VehicleController::OnKeyCollected.Raise();
    EXPECT_EQ(KeyIcons(), GetParam().after);
    // Three frames into the shake the icon is off its size but has not settled yet.
    Step(3);
    for (int i = 0; i < GamePanel::KeyIcons; ++i) {
        const bool moved = !AtOwnSize(KeyIcon(i));
        // Each icon is checked both ways, so a shake on the wrong one fails too; -1 equals no
        // index and demands that all stay still.
        EXPECT_EQ(moved, i == GetParam().shaken) << "icon " << i;
    }
    // By 15 frames after the pickup the shake must be over, with no scale left behind.
    Step(12);
    for (int i = 0; i < GamePanel::KeyIcons; ++i) {
        EXPECT_TRUE(AtOwnSize(KeyIcon(i))) << "icon " << i << " is back at its size";
    }
}

INSTANTIATE_TEST_SUITE_P(Table, GamePanelKeyPickupTest,
                         ::testing::Values(PickupCase{"emptyRow", "EEE", "CEE", 0},
                                           PickupCase{"skipsCollected", "CEE", "CCE", 1},
                                           PickupCase{"fillsAGap", "CEC", "CCC", 1},
                                           PickupCase{"fullRowStays", "CCC", "CCC", -1}),
                         [](const auto& info) { return std::string(info.param.what); });

class GamePanelTest : public HudFixture {};

TEST_F(GamePanelTest, AMissingKeyIconIsReportedAndTheOthersStillSet) {
    // Five keys fill the row, so the level start has to reach for the removed icon as well.
    Store().SetInt("Keys", 5);
    StartGame();
    SceneObject& row = game->keysParent->gameObject();
    scene->Destroy(row.Child(2));
    // A frame passes between the removal and the tap, so the level start meets a row that is
    // already short.
    Step();
    TapToPlay();
    // Two letters, because KeyIcons walks the children that are left.
    EXPECT_EQ(KeyIcons(), "CC");
    EXPECT_TRUE(log.Contains(Log::Level::Warning, "key icon 2 is missing"));
}

}  // namespace
}  // namespace rw::test
