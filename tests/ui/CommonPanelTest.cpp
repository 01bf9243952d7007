/*
 * Checks the coin bar against the store through a table of event sequences. Each case seeds the
 * store, starts the game, plays its steps, and then compares the shown count, the stored count and
 * whether the last step left the count and icon shaking. A separate test raises pickups in quick
 * succession to see that the scale comes back to normal.
 */
#include <limits>
#include <string>
#include <vector>

#include "platform/core/Transform.h"
#include "progress/ShopPopup.h"
#include "tests/ui/HudFixture.h"
#include "vehicle/VehicleController.h"

namespace rw::test {
namespace {

// What happens after the first pre-start, in order.
enum class Action { Play, Coin, Complete, Fail, PreStart, BuyPaint };

// The shown and the stored count are given apart because they differ in mid-level: 120 stored and
// two pickups show 122 while the store still holds 120.
struct CoinCase {
    const char* what;
    int32_t stored;
    std::vector<Action> steps;
    const char* shown;
    int32_t storedAfter;
    bool shakes;  // the last step shakes the count and the icon
};

class CommonPanelCoinTest : public HudFixture, public ::testing::WithParamInterface<CoinCase> {
protected:
    // Only Play goes through a real tap; the other steps raise the event or call the level manager
    // directly, so no vehicle has to drive to a coin or a finish.
    void Run(Action step) {
        switch (step) {
            case Action::Play:
                TapToPlay();
                break;
            case Action::Coin:
                VehicleController::OnCoinCollected.Raise();
                break;
            case Action::Complete:
                LevelManager::LevelComplete();
                break;
            case Action::Fail:
                LevelManager::LevelFail();
                break;
            case Action::PreStart:
                LevelManager::LevelPreStart();
                break;
            case Action::BuyPaint:
                // As the shop's buy button does: the shop's own handler, subscribed before the bar's, takes the
                // price, then the bar reads the balance.
                ShopPopup::OnRenkSatinAlindi.Raise();
                break;
        }
    }
};

TEST_P(CommonPanelCoinTest, TheBarShowsTheStoredCoinsPlusThePickupsSinceThePreStart) {
    const CoinCase& param = GetParam();
    // The store must be filled before StartGame, whose first frame already reads it.
    Store().SetInt("Coin", param.stored);
    StartGame();
    EXPECT_EQ(common->coinText->text, std::to_string(param.stored)) << "the first pre-start reads the store";
    // A case with a single step gets no wait inside the loop, so this is its only pause after the
    // start.
    Step(30);
    // Earlier shakes end before the last step, so the check below sees that step's own.
    for (size_t i = 0; i < param.steps.size(); ++i) {
        if (i > 0) {
            Step(20);
        }
        Run(param.steps[i]);
    }
    EXPECT_EQ(common->coinText->text, param.shown);
    // The number behind the text must agree with it; the largest case, 2147483647, still fits the
    // int that stoi returns.
    EXPECT_EQ(common->coinCount, std::stoi(param.shown));
    EXPECT_EQ(Store().GetInt("Coin", 0), param.storedAfter);
    // A shake shows only once frames have run, and two are few enough that it has not ended yet.
    Step(2);
    // Compared both ways, so a shake where none is expected fails as well, as after a completion
    // or a pre-start.
    EXPECT_EQ(!AtOwnSize(common->coinText->transform()), param.shakes);
    EXPECT_EQ(!AtOwnSize(common->coinImage->transform()), param.shakes);
}

// Completion adds 52 to the store, the two pickups and 50 more, so 120 becomes 172 while the bar
// stays at 122 until the next pre-start. A fail stores nothing, so the one pickup is gone and 120
// returns. The paint takes 250 down to 150.
INSTANTIATE_TEST_SUITE_P(
    Table, CommonPanelCoinTest,
    ::testing::Values(CoinCase{"pickupsCountAtOnce", 120, {Action::Play, Action::Coin, Action::Coin}, "122", 120, true},
                      CoinCase{"completionIsStillThePickupsUntilThePreStart",
                               120,
                               {Action::Play, Action::Coin, Action::Coin, Action::Complete},
                               "122",
                               172,
                               false},
                      CoinCase{"thePreStartAfterCompletionReadsThePayment",
                               120,
                               {Action::Play, Action::Coin, Action::Coin, Action::Complete, Action::PreStart},
                               "172",
                               172,
                               false},
                      CoinCase{"aFailDropsThePickups",
                               120,
                               {Action::Play, Action::Coin, Action::Fail, Action::PreStart},
                               "120",
                               120,
                               false},
                      CoinCase{"aPaintPurchaseReadsTheBalance", 250, {Action::BuyPaint}, "150", 150, true},
                      // A full purse shows the most it can hold, as the store keeps it, however many more are
                      // picked up.
                      CoinCase{"aFullPurseStaysFull",
                               std::numeric_limits<int32_t>::max(),
                               {Action::Play, Action::Coin, Action::Coin},
                               "2147483647",
                               std::numeric_limits<int32_t>::max(),
                               true}),

    [](const auto& info) { return std::string(info.param.what); });

class CommonPanelTest : public HudFixture {};

TEST_F(CommonPanelTest, OverlappingShakesLeaveTheCountAtItsOwnSize) {
    StartGame();
    TapToPlay();
    // A shake that took the scale it found as its resting size would pick up the offset of the one
    // before, and the error would remain after the last.
    for (int i = 0; i < 4; ++i) {
        VehicleController::OnCoinCollected.Raise();
        Step(4);
    }
    Step(20);
    // Nothing was stored beforehand, so the four pickups are the whole count.
    EXPECT_EQ(common->coinText->text, "4");
    EXPECT_TRUE(AtOwnSize(common->coinText->transform()));
    EXPECT_TRUE(AtOwnSize(common->coinImage->transform()));
}

}  // namespace
}  // namespace rw::test
