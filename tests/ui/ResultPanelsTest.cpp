#include <cstdint>
#include <ostream>
#include <string>

#include "tests/ui/HudFixture.h"
#include "vehicle/VehicleController.h"

namespace rw::test {
namespace {

using GameStates = GameManager::GameStates;

class ResultPanelsTest : public HudFixture {
protected:
    // Plays the running level to its finish with `coins` picked up on the road, and lets the result panel pop.
    void FinishTheLevel(int coins) {
        TapToPlay();
        Settle();
        for (int i = 0; i < coins; ++i) {
            VehicleController::OnCoinCollected.Raise();
        }
        LevelManager::LevelComplete();
        Settle();
    }
    static bool LineShows(const Ref<Label>& label) { return label->gameObject().parent()->activeSelf(); }
};

struct OrdinalCase {
    int32_t level;
    const char* text;
};

void PrintTo(const OrdinalCase& value, std::ostream* out) {
    *out << value.level;
}

class LevelOrdinalTest : public ResultPanelsTest, public ::testing::WithParamInterface<OrdinalCase> {};

// The number whole, then its suffix at 60 % of the size: 11 to 13 take "th" whatever their last digit.
TEST_P(LevelOrdinalTest, NamesTheSavedLevelWithItsSuffix) {
    StartGame();
    Store().SetInt("Level", GetParam().level);
    complete->SetLevelText();
    EXPECT_EQ(complete->levelText->text, GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Table, LevelOrdinalTest,
                         ::testing::Values(OrdinalCase{1, "1<size=60%>st"}, OrdinalCase{2, "2<size=60%>nd"},
                                           OrdinalCase{3, "3<size=60%>rd"}, OrdinalCase{4, "4<size=60%>th"},
                                           OrdinalCase{11, "11<size=60%>th"}, OrdinalCase{12, "12<size=60%>th"},
                                           OrdinalCase{13, "13<size=60%>th"}, OrdinalCase{21, "21<size=60%>st"},
                                           OrdinalCase{22, "22<size=60%>nd"}, OrdinalCase{23, "23<size=60%>rd"},
                                           OrdinalCase{101, "101<size=60%>st"}, OrdinalCase{111, "111<size=60%>th"}),
                         [](const auto& info) { return "level" + std::to_string(info.param.level); });

struct PayoutCase {
    const char* name;
    int coins;
    bool bonusLine;
};

void PrintTo(const PayoutCase& value, std::ostream* out) {
    *out << value.name;
}

class LevelPayoutTest : public ResultPanelsTest, public ::testing::WithParamInterface<PayoutCase> {};

// The panel hears the completion before the save store raises the level and before the level manager clears the
// coins for the next level: it names the level just finished and counts what was picked up in it.
TEST_P(LevelPayoutTest, NamesTheFinishedLevelAndShowsTheBaseAndThePickedUpCoins) {
    StartGame();
    FinishTheLevel(GetParam().coins);
    ASSERT_EQ(gameManager->GameState(), GameStates::Complete);
    EXPECT_TRUE(complete->IsShowing());
    EXPECT_EQ(Store().GetInt("Level", 1), 2) << "the store has moved on";
    EXPECT_EQ(complete->levelText->text, "1<size=60%>st");
    EXPECT_EQ(complete->coinText->text, "50");
    EXPECT_EQ(complete->bonusCoinText->text, std::to_string(GetParam().coins));
    EXPECT_EQ(LineShows(complete->bonusCoinText), GetParam().bonusLine);
    EXPECT_TRUE(LineShows(complete->coinText));
}

INSTANTIATE_TEST_SUITE_P(Table, LevelPayoutTest,
                         ::testing::Values(PayoutCase{"noCoin", 0, false}, PayoutCase{"oneCoin", 1, true},
                                           PayoutCase{"threeCoins", 3, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A line hidden after a level without coins comes back for the next level that has some.
TEST_F(ResultPanelsTest, ContinueLeadsToTheNextLevelWhosePanelShowsItsOwnCoins) {
    StartGame();
    FinishTheLevel(0);
    ASSERT_FALSE(LineShows(complete->bonusCoinText));
    EXPECT_EQ(Tap(complete->tapToContinueButton), complete->tapToContinueButton);
    Settle();
    ASSERT_EQ(gameManager->GameState(), GameStates::Menu);

    FinishTheLevel(2);
    EXPECT_EQ(complete->levelText->text, "2<size=60%>nd");
    EXPECT_EQ(complete->coinText->text, "50");
    EXPECT_EQ(complete->bonusCoinText->text, "2");
    EXPECT_TRUE(LineShows(complete->bonusCoinText));
    EXPECT_EQ(Store().GetInt("Coin", 0), 50 + 50 + 2);
}

// The last level pays nothing, so its panel offers nothing: no coin lines, no video, only continue, which plays the
// last level again.
TEST_F(ResultPanelsTest, TheLastLevelReadsAllAndOffersOnlyContinue) {
    StartGame();
    EXPECT_EQ(allComplete->levelText->text, "ALL");
    TapToPlay();
    Settle();
    LevelManager::currentLevel->levelID = std::to_string(LevelManager::LastLevelID);
    LevelManager::LevelComplete();
    Settle();
    ASSERT_EQ(gameManager->GameState(), GameStates::AllComplete);
    ASSERT_TRUE(allComplete->IsShowing());
    EXPECT_EQ(Store().GetInt("Coin", 0), 0);
    EXPECT_EQ(Store().GetInt("Level", 1), 1);

    EXPECT_FALSE(LineShows(allComplete->coinText));
    EXPECT_FALSE(LineShows(allComplete->bonusCoinText));
    EXPECT_FALSE(allComplete->rewardedButton->gameObject().activeInHierarchy());
    EXPECT_FALSE(Tap(allComplete->rewardedButton)) << "no video to watch";

    EXPECT_EQ(Tap(allComplete->tapToContinueButton), allComplete->tapToContinueButton);
    Settle();
    EXPECT_EQ(gameManager->GameState(), GameStates::Menu);
    EXPECT_EQ(LevelManager::currentLevel->levelID, "1");
}

}  // namespace
}  // namespace rw::test
