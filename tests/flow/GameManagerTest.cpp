/*
 * Checks which state GameManager takes for each event of the level manager and the panels, and
 * what it announces through OnGameStateChanged. FlowFixture builds the scene and runs its first
 * frame, then a test raises an event or calls LevelManager and reads the state or the recorded
 * announcements. An EventRecorder made after StartGame leaves out what the start itself announces.
 * Saved keys have to be in the store before the event that is meant to notice them.
 */
#include "tests/flow/FlowFixture.h"

#include "platform/core/Event.h"
#include "progress/ShopPopup.h"
#include "ui/GamePanel.h"
#include "ui/MenuPanel.h"
#include "ui/PausePanel.h"

namespace rw::test {
namespace {

using GameStates = GameManager::GameStates;

struct TriggerCase {
    const char* name;
    // A plain function pointer, so the lambdas in the table can capture nothing; they reach the
    // events as static members.
    void (*trigger)();
    GameStates expected;
};

class GameStateTriggerTest : public FlowFixture, public ::testing::WithParamInterface<TriggerCase> {};

TEST_P(GameStateTriggerTest, EachTriggerSetsItsStateWhateverTheCurrentOne) {
    StartGame();
    // No row expects Settings, so a trigger that does nothing fails. From Menu, where the start
    // leaves the game, the preStart and shopClose rows would pass without any effect.
    gameManager->SetGameState(GameStates::Settings);
    GetParam().trigger();
    EXPECT_EQ(gameManager->GameState(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, GameStateTriggerTest,
    ::testing::Values(
        TriggerCase{"levelStart", [] { LevelManager::OnLevelStart.Raise(); }, GameStates::Game},
        TriggerCase{"preStart", [] { LevelManager::OnLevelPreStart.Raise(); }, GameStates::Menu},
        TriggerCase{"complete", [] { LevelManager::OnLevelComplete.Raise(); }, GameStates::Complete},
        TriggerCase{"fail", [] { LevelManager::OnLevelFail.Raise(); }, GameStates::Fail},
        TriggerCase{"allComplete", [] { LevelManager::OnAllLevelsComplete.Raise(); }, GameStates::AllComplete},
        TriggerCase{"shopOpen", [] { MenuPanel::OnShopButtonClicked.Raise(); }, GameStates::Shop},
        TriggerCase{"shopClose", [] { ShopPopup::OnShopCloseButtonClicked.Raise(); }, GameStates::Menu},
        TriggerCase{"keys", [] { LevelManager::OnKeyCountReached.Raise(); }, GameStates::Spinner},
        TriggerCase{"continue", [] { PausePanel::OnContinueClicked.Raise(); }, GameStates::Game},
        TriggerCase{"pause", [] { GamePanel::OnPauseClicked.Raise(); }, GameStates::Pause}),
    [](const auto& info) { return std::string(info.param.name); });

class GameManagerTest : public FlowFixture {
protected:
    std::vector<std::string> StateChanges(const EventRecorder& recorder) const {
        return recorder.Starting("GameManager.OnGameStateChanged");
    }
};

TEST_F(GameManagerTest, FirstFrameSetsSixtyFramesPerSecondAndAnnouncesTheMenu) {
    // Made before StartGame because the announcements under test happen during the start.
    EventRecorder recorder;
    StartGame();
    EXPECT_EQ(Time::targetFrameRate, 60);
    // The game manager's own first frame and the vehicle spawner's first pre-start both announce the menu.
    const std::vector<std::string> changes = StateChanges(recorder);
    // An empty list would let the loop below pass without checking anything.
    ASSERT_FALSE(changes.empty()) << "raised although the state already was Menu";
    for (const std::string& change : changes) {
        EXPECT_EQ(change, "GameManager.OnGameStateChanged:Menu");
    }
}

TEST_F(GameManagerTest, TwoPreStartsAnnounceTheMenuTwice) {
    StartGame();
    EventRecorder recorder;
    LevelManager::LevelPreStart();
    LevelManager::LevelPreStart();
    EXPECT_EQ(StateChanges(recorder).size(), 2u);
}

TEST_F(GameManagerTest, ClosingTheShopWithThreeKeysAndALockedVehicleGoesToMenuThenSpinner) {
    StartGame();
    SaveThreeKeys(true);
    EventRecorder recorder;
    ShopPopup::OnShopCloseButtonClicked.Raise();
    // The whole list is compared, so the order counts and so does any extra announcement.
    EXPECT_EQ(StateChanges(recorder), (std::vector<std::string>{"GameManager.OnGameStateChanged:Menu",
                                                                "GameManager.OnGameStateChanged:Spinner"}));
}

TEST_F(GameManagerTest, TapToPlayUnderTheKeyConditionNeverReachesGame) {
    StartGame();
    SaveThreeKeys(true);
    // With three keys and a locked vehicle LevelStart raises OnKeyCountReached in place of
    // OnLevelStart, and that event leads to Spinner.
    LevelManager::LevelStart();
    EXPECT_EQ(gameManager->GameState(), GameStates::Spinner);
}

TEST_F(GameManagerTest, WithoutAPanelManagerTheStateChangesAndNothingIsRaised) {
    StartGame();
    // The panel manager is taken away while the game manager is disabled, so it is enabled again
    // without one.
    gameManager->SetEnabled(false);
    gameManager->uiManager = nullptr;
    gameManager->SetEnabled(true);
    EventRecorder recorder;
    gameManager->SetGameState(GameStates::Shop);
    EXPECT_EQ(gameManager->GameState(), GameStates::Shop);
    EXPECT_TRUE(StateChanges(recorder).empty());
}

TEST_F(GameManagerTest, WhileDisabledLevelEventsAndButtonsLeaveTheStateAlone) {
    StartGame();
    gameManager->SetEnabled(false);
    LevelManager::OnLevelStart.Raise();
    GamePanel::OnPauseClicked.Raise();
    EXPECT_EQ(gameManager->GameState(), GameStates::Menu);
    gameManager->SetEnabled(true);
    // The same event that was ignored above now works, so it was the disabling that held the state
    // at Menu.
    GamePanel::OnPauseClicked.Raise();
    EXPECT_EQ(gameManager->GameState(), GameStates::Pause);
}

}  // namespace
}  // namespace rw::test
