#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "flow/LevelManager.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "progress/SpinnerItem.h"
#include "progress/VehicleManager.h"
#include "tests/progress/MainGameFixture.h"
#include "tests/support/EventRecorder.h"

namespace rw::test {
namespace {

using GameStates = GameManager::GameStates;

struct ShareCase {
    int group;
    double share;
};

// Over many seeded draws each group comes up in its share of 30 : 25 : 20 : 15 : 5, and an empty cell in 5 of 100.
// With 20000 draws one standard deviation is at most 0.33 %; the bound is over four of them.
TEST(SpinnerWeightsTest, GroupsComeUpInTheirShares) {
    Random::Seed(7);
    constexpr int Draws = 20000;
    std::map<int, int> counts;
    for (int i = 0; i < Draws; ++i) {
        ++counts[SpinnerPopup::GetWeightedRandomVehicleGroup()];
    }
    const std::vector<ShareCase> shares{{0, 0.30}, {1, 0.25}, {2, 0.20}, {3, 0.15}, {4, 0.05}, {-1, 0.05}};
    int seen = 0;
    for (const ShareCase& c : shares) {
        EXPECT_NEAR(counts[c.group] / static_cast<double>(Draws), c.share, 0.015) << "group " << c.group;
        seen += counts[c.group];
    }
    EXPECT_EQ(seen, Draws) << "nothing but the five groups and -1";
}

// Three saved keys and a locked vehicle: the spinner opens at launch.
class SpinnerPopupTest : public MainGameFixture {
protected:
    void StartWithKeys(const std::set<std::string>& owned = {"13"}) {
        Store().SetInt("Keys", 3);
        Store().SetString("Vehicles", VehicleList(owned, "13"));
        StartGame();
        ASSERT_EQ(State(), GameStates::Spinner);
    }
    std::vector<SpinnerItem*> Cells() {
        std::vector<SpinnerItem*> cells;
        const SceneObject& strip = Spinner().randomItemsParent->gameObject();
        for (size_t i = 0; i < strip.ChildCount(); ++i) {
            cells.push_back(strip.Child(i)->GetComponent<SpinnerItem>());
        }
        return cells;
    }
    int LuckyIndex() {
        const std::vector<SpinnerItem*> cells = Cells();
        return static_cast<int>(std::find(cells.begin(), cells.end(), Spinner().randomLuckyItem.Get()) - cells.begin());
    }
    float PinAngle() { return Spinner().pin->localEulerAngles().z; }
    bool RewardShown() { return Spinner().rewardAfterSpinParent->activeSelf(); }
    // A new spin whose winning cell holds a vehicle.
    void SpinWithAWinner() {
        do {
            Spinner().Init();
        } while (Spinner().randomLuckyItem->vehicleId.empty());
    }
    // Frames until a won vehicle shows (an empty winning cell spins again); false after `frames`.
    bool SpinUntilWon(int frames = 2000) {
        for (int i = 0; i < frames && !RewardShown(); ++i) {
            Frames(1);
        }
        return RewardShown();
    }
};

TEST_F(SpinnerPopupTest, TheStripHasFortyCellsAndEachSpinStartsAtItsBeginning) {
    StartWithKeys();
    EXPECT_EQ(Cells().size(), 40u);
    Frames(60);
    ASSERT_LT(Spinner().randomItemsParent->localPosition().x, -100.0f) << "sliding";
    Spinner().Init();
    EXPECT_EQ(Spinner().randomItemsParent->offsetMin(), Vector2::Zero());
    EXPECT_EQ(Spinner().randomItemsParent->offsetMax(), Vector2::Zero());
    EXPECT_TRUE(Spinner().spinParent->activeSelf());
    EXPECT_FALSE(RewardShown());
}

// With one locked vehicle left, every cell that holds a vehicle holds that one, on its group's frame; the cells
// drawn for the other groups are empty.
TEST_F(SpinnerPopupTest, WithOneLockedVehicleLeftEveryFilledCellHoldsIt) {
    StartWithKeys(AllBut({"0"}));
    int filled = 0;
    for (const SpinnerItem* cell : Cells()) {
        if (cell->vehicleId.empty()) {
            EXPECT_FALSE(cell->frameImage->enabled());
            EXPECT_FALSE(cell->vehicleImage->enabled());
            continue;
        }
        ++filled;
        EXPECT_EQ(cell->vehicleId, "0");
        EXPECT_TRUE(cell->frameImage->enabled() && cell->vehicleImage->enabled());
        EXPECT_EQ(cell->frameImage->sprite.path(), "sprites/VehicleFrame_Base.json");
        EXPECT_EQ(cell->vehicleImage->sprite.path(), "sprites/VehicleIcon_0.json");
    }
    EXPECT_GT(filled, 0);
    EXPECT_LT(filled, 40) << "the other groups' cells stay empty";
}

// The winner is never among the first thirty cells nor the last five, and every place between comes up.
TEST_F(SpinnerPopupTest, TheWinningCellLiesBetweenTheThirtiethAndTheSixthFromLast) {
    StartWithKeys();
    std::set<int> seen;
    for (int spin = 0; spin < 300; ++spin) {
        Spinner().Init();
        seen.insert(LuckyIndex());
        EXPECT_GE(Spinner().duration, 2.0f);
        EXPECT_LE(Spinner().duration, 3.0f);
    }
    EXPECT_EQ(seen, (std::set<int>{30, 31, 32, 33, 34}));
}

// The pin tilts to -25 degrees over the first third of the spin, holds until four fifths, and is upright again
// when the strip stops with the winner at the pin.
TEST_F(SpinnerPopupTest, ThePinTiltsForTheSpinAndTheWinnerStopsAtIt) {
    StartWithKeys();
    SpinWithAWinner();
    const float duration = Spinner().duration;
    const RectTransform* lucky = Spinner().randomLuckyItem->gameObject().GetComponent<RectTransform>();
    const float end = -lucky->localPosition().x;
    const auto frameAt = [](float seconds) { return static_cast<int>(std::ceil(seconds * 60.0f)); };
    int frame = 0;
    const auto runTo = [&](int target) {
        Frames(target - frame);
        frame = target;
    };
    runTo(frameAt(duration / 6.0f));
    EXPECT_GT(PinAngle(), 335.0f) << "on its way";
    EXPECT_LT(PinAngle(), 359.9f);
    runTo(frameAt(duration / 3.0f) + 1);
    EXPECT_NEAR(PinAngle(), 335.0f, 0.01f);
    runTo(frameAt(duration * 0.8f) - 1);
    EXPECT_NEAR(PinAngle(), 335.0f, 0.01f) << "held until four fifths";
    EXPECT_GT(Spinner().randomItemsParent->localPosition().x, end) << "the strip is still sliding";
    EXPECT_FALSE(RewardShown());
    runTo(frameAt(duration) + 1);
    EXPECT_NEAR(std::fmod(PinAngle() + 180.0f, 360.0f), 180.0f, 0.01f);
    EXPECT_NEAR(Spinner().randomItemsParent->localPosition().x, end, 0.01f);
    EXPECT_FALSE(Spinner().spinParent->activeSelf());
}

struct TakeCase {
    const char* name;
    bool use;
    std::vector<std::string> events;
};

class SpinnerTakeTest : public SpinnerPopupTest, public ::testing::WithParamInterface<TakeCase> {};

// Either button makes the won vehicle owned and the keys 0, then a pre-start leads to the menu; Use also drives the
// won vehicle at once, Ok keeps the one the player had.
TEST_P(SpinnerTakeTest, TakingTheWonVehicle) {
    const TakeCase& c = GetParam();
    StartWithKeys();
    ASSERT_TRUE(SpinUntilWon());
    const std::string won = Spinner().randomLuckyItem->vehicleId;
    ASSERT_FALSE(won.empty());
    EXPECT_EQ(Spinner().randomVehicleName->text, VehicleManager::Instance->GetVehicleById(won)->vehicleName);
    EXPECT_EQ(ActiveChildren(Spinner().vehicles3DParent->gameObject()), std::vector<std::string>{won});
    EventRecorder events;
    ASSERT_TRUE(Tap(c.use ? Spinner().buttonUse.Get() : Spinner().buttonOk.Get()));
    std::vector<std::string> order;
    for (const std::string& name : events.raised) {
        if (name.rfind("SpinnerPopup.", 0) == 0 || name == "LevelManager.OnLevelPreStart" ||
            name == "LevelManager.OnKeyCountReached") {
            order.push_back(name);
        }
    }
    EXPECT_EQ(order, c.events);
    const std::string driven = c.use ? won : "13";
    EXPECT_TRUE(Saves().IsBoughtByVehicleId(won));
    EXPECT_EQ(Saves().GetSelectedVehicleId(), driven);
    EXPECT_EQ(Saves().GetCollectedKeys(), 0);
    EXPECT_EQ(State(), GameStates::Menu);
    Frames(1);
    ASSERT_EQ(DrivingVehicles().size(), 1u);
    EXPECT_EQ(DrivingVehicles().front()->name.rfind("Car_" + driven, 0), 0u) << DrivingVehicles().front()->name;
    EXPECT_EQ(Shop().selectedVehicleName->text, VehicleManager::Instance->GetVehicleById(driven)->vehicleName)
        << "the shop's info follows a vehicle taken into use";
}

INSTANTIATE_TEST_SUITE_P(
    Table, SpinnerTakeTest,
    ::testing::Values(TakeCase{"use",
                               true,
                               {"SpinnerPopup.OnSpinnerRewardGranted", "SpinnerPopup.OnRandomVehicleUsed",
                                "LevelManager.OnLevelPreStart"}},
                      TakeCase{"ok", false, {"SpinnerPopup.OnSpinnerRewardGranted", "LevelManager.OnLevelPreStart"}}),
    [](const auto& info) { return std::string(info.param.name); });

// An empty winning cell grants nothing: both groups hide, the pre-start raises the spinner's trigger again and a new
// spin starts, keys and vehicles as they were.
TEST_F(SpinnerPopupTest, AnEmptyWinningCellSpinsAgain) {
    StartWithKeys();
    Spinner().randomLuckyItem->HideImages();
    const std::vector<std::string> locked = Saves().GetLockedVehicles();
    EventRecorder events;
    bool hidden = false;
    for (int i = 0; i < 200 && events.Starting("LevelManager.").empty(); ++i) {
        Frames(1);
        hidden = !RewardShown();
    }
    EXPECT_EQ(events.Starting("LevelManager."),
              (std::vector<std::string>{"LevelManager.OnLevelPreStart", "LevelManager.OnKeyCountReached"}));
    EXPECT_TRUE(hidden);
    EXPECT_TRUE(events.Starting("SpinnerPopup.").empty());
    EXPECT_EQ(State(), GameStates::Spinner);
    EXPECT_TRUE(Spinner().spinParent->activeSelf()) << "a new spin";
    EXPECT_FALSE(RewardShown());
    EXPECT_EQ(Saves().GetCollectedKeys(), 3);
    EXPECT_EQ(Saves().GetLockedVehicles(), locked);
    const float angle = PinAngle();
    Frames(20);
    EXPECT_NE(PinAngle(), angle) << "the pin moves again";
}

}  // namespace
}  // namespace rw::test
