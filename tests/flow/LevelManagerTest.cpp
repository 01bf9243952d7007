/*
 * Exercises the static LevelManager calls over the small flow catalogue: the events they raise,
 * the level copies they place and the values they leave in the store. The "Level" number has to be
 * stored before StartGame, since the first frame already places that level, while keys are saved
 * after it. A replaced copy stays under the level parent until the next scene Step, so tests that
 * list the placed IDs after a reload step the scene first. Coins, current level and time scale are
 * static state shared with the game code.
 */
#include "tests/flow/FlowFixture.h"

#include "platform/prefab/Prefab.h"
#include "vehicle/VehicleController.h"

namespace rw::test {
namespace {

// Each value selects one call in the switch of the test below; a new value needs its own case
// there, or its row makes no call at all.
enum class Action { PreStart, Start, Complete, Fail, Restart };

struct LevelEventCase {
    const char* name;
    // A position in the catalogue, not a level ID: 3 is the level with ID "53" and 4 the one with
    // ID "54".
    int32_t savedLevel;
    // Only whether this is above zero matters, as SaveThreeKeys stores 3 whatever the number here.
    // At zero `lockedLeft` is not used either.
    int32_t keys;
    bool lockedLeft;
    Action action;
    std::vector<std::string> events;
};

class LevelEventTest : public FlowFixture, public ::testing::WithParamInterface<LevelEventCase> {};

TEST_P(LevelEventTest, RaisesTheLevelEventsInOrder) {
    const LevelEventCase& c = GetParam();
    Store().SetInt("Level", c.savedLevel);
    StartGame();
    if (c.keys > 0) {
        SaveThreeKeys(c.lockedLeft);
    }
    // Starts after StartGame, so the pre-start of the first frame is not in the list.
    EventRecorder recorder;
    switch (c.action) {
        case Action::PreStart:
            LevelManager::LevelPreStart();
            break;
        case Action::Start:
            LevelManager::LevelStart();
            break;
        case Action::Complete:
            LevelManager::LevelComplete();
            break;
        case Action::Fail:
            LevelManager::LevelFail();
            break;
        case Action::Restart:
            LevelManager::LevelRestart();
            break;
    }
    // The prefix leaves out the game manager's announcements. Comparing whole lists also catches
    // an event that should not have been raised.
    EXPECT_EQ(recorder.Starting("LevelManager."), c.events);
}

const std::string PreStart = "LevelManager.OnLevelPreStart";
const std::string KeyCount = "LevelManager.OnKeyCountReached";

// With three keys and a locked vehicle, OnKeyCountReached follows a pre-start but replaces
// OnLevelStart. Once all vehicles are owned the keys change nothing. Finishing the last level
// raises OnAllLevelsComplete instead of OnLevelComplete, not in addition to it.
INSTANTIATE_TEST_SUITE_P(
    Table, LevelEventTest,
    ::testing::Values(
        LevelEventCase{"preStart", 1, 0, true, Action::PreStart, {PreStart}},
        LevelEventCase{"preStartKeysAllOwned", 1, 3, false, Action::PreStart, {PreStart}},
        LevelEventCase{"preStartKeysOneLocked", 1, 3, true, Action::PreStart, {PreStart, KeyCount}},
        LevelEventCase{"start", 1, 0, true, Action::Start, {"LevelManager.OnLevelStart"}},
        LevelEventCase{"startKeysAllOwned", 1, 3, false, Action::Start, {"LevelManager.OnLevelStart"}},
        LevelEventCase{"startKeysOneLocked", 1, 3, true, Action::Start, {KeyCount}},
        LevelEventCase{"complete53", 3, 0, true, Action::Complete, {"LevelManager.OnLevelComplete"}},
        LevelEventCase{"complete54", 4, 0, true, Action::Complete, {"LevelManager.OnAllLevelsComplete"}},
        LevelEventCase{"fail", 1, 0, true, Action::Fail, {"LevelManager.OnLevelFail"}},
        LevelEventCase{"restart", 1, 0, true, Action::Restart, {"LevelManager.OnLevelRestart", PreStart}},
        LevelEventCase{
            "restartKeysOneLocked", 1, 3, true, Action::Restart, {"LevelManager.OnLevelRestart", PreStart, KeyCount}}),
    [](const auto& info) { return std::string(info.param.name); });

class LevelManagerTest : public FlowFixture {};

TEST_F(LevelManagerTest, PlacesTheSavedLevelWhenEnabled) {
    Store().SetInt("Level", 2);
    StartGame();
    EXPECT_EQ(PlacedLevelIds(), std::vector<std::string>{"2"});
    ASSERT_TRUE(LevelManager::currentLevel);
    EXPECT_EQ(LevelManager::currentLevel->levelID, "2");
}

TEST_F(LevelManagerTest, TheStartReadsOnlyTheLevelItPlaces) {
    Store().SetInt("Level", 2);
    StartGame();
    // Loading a level that was already read leaves this counter alone, so it tells which files the
    // start touched. Level_3 is loaded last because that load raises the count.
    const size_t reads = assets.fileLoads();
    ASSERT_NE(assets.Load<Prefab>("levels/Level_2.json"), nullptr);
    EXPECT_EQ(assets.fileLoads(), reads) << "the placed level was read";
    ASSERT_NE(assets.Load<Prefab>("levels/Level_3.json"), nullptr);
    EXPECT_GT(assets.fileLoads(), reads) << "the next one was not";
}

TEST_F(LevelManagerTest, ARestartPlacesOneFreshCopy) {
    StartGame();
    // A Ref turns false once its object is gone, which is how the end of the old copy is seen
    // after the Step.
    Ref<Level> before = LevelManager::currentLevel;
    LevelManager::LevelRestart();
    Ref<Level> last = LevelManager::currentLevel;
    EXPECT_NE(last.Get(), before.Get());
    EXPECT_EQ(levelParent->ChildCount(), 2u) << "the old copy, going at the end of the frame, and one new one";
    scene->Step(1.0f / 60.0f);
    EXPECT_FALSE(before);
    EXPECT_EQ(PlacedLevelIds(), std::vector<std::string>{"1"}) << "exactly one copy after the frame";
    EXPECT_EQ(LevelManager::currentLevel.Get(), last.Get());
}

TEST_F(LevelManagerTest, ARestartEventAndALaterPreStartEachPlaceACopy) {
    StartGame();
    // Raises the event alone, without the pre-start that LevelRestart sends after it.
    LevelManager::OnLevelRestart.Raise();
    Ref<Level> placedByRestartEvent = LevelManager::currentLevel;
    LevelManager::LevelPreStart();
    EXPECT_NE(LevelManager::currentLevel.Get(), placedByRestartEvent.Get()) << "only a restart's own pre-start reuses";
    // One copy from the start, one from the event and one from the pre-start; no frame has run to
    // remove the older ones.
    EXPECT_EQ(levelParent->ChildCount(), 3u);
}

TEST_F(LevelManagerTest, CoinsCountUntilTheNextLoad) {
    StartGame();
    VehicleController::OnCoinCollected.Raise();
    VehicleController::OnCoinCollected.Raise();
    EXPECT_EQ(LevelManager::collectedCoin, 2);
    // Completion is worth 50 plus one for each collected coin: 50 + 2 = 52, and 50 again once the
    // restart has cleared the count.
    EXPECT_EQ(LevelManager::GetCoinOnComplete(), 52);
    LevelManager::LevelRestart();
    EXPECT_EQ(LevelManager::collectedCoin, 0);
    EXPECT_EQ(LevelManager::GetCoinOnComplete(), 50);
}

TEST_F(LevelManagerTest, ALoadDuringAPauseSetsTheTimeScaleBackToOne) {
    StartGame();
    Time::timeScale = 0.0f;
    LevelManager::LevelRestart();
    EXPECT_EQ(Time::timeScale, 1.0f);
}

TEST_F(LevelManagerTest, FinishingTheLastLevelKeepsTheSavedNumberAndContinueLoadsItAgain) {
    Store().SetInt("Level", 4);
    StartGame();
    LevelManager::LevelComplete();
    // Position 4 is the last in the catalogue, so the saved number does not move on and the next
    // pre-start places ID "54" again.
    EXPECT_EQ(Store().GetInt("Level", 1), 4);
    EXPECT_EQ(Store().GetInt("Coin", 0), 0) << "nothing is paid for the last level";
    LevelManager::LevelPreStart();
    scene->Step(1.0f / 60.0f);
    EXPECT_EQ(PlacedLevelIds(), std::vector<std::string>{"54"});
}

TEST_F(LevelManagerTest, CompletionPaysTheCoinsOfTheFinishedLevelAndPlacesTheNext) {
    StartGame();
    VehicleController::OnCoinCollected.Raise();
    VehicleController::OnCoinCollected.Raise();
    VehicleController::OnCoinCollected.Raise();
    LevelManager::LevelComplete();
    // 50 + 3 coins = 53. Placing the next level clears collectedCoin, so paying after that would
    // give only 50.
    EXPECT_EQ(Store().GetInt("Coin", 0), 53) << "the store is paid before the level is rebuilt";
    EXPECT_EQ(Store().GetInt("Level", 1), 2);
    EXPECT_EQ(Store().GetInt("Keys", 0), 1);
    EXPECT_EQ(LevelManager::collectedCoin, 0);
    scene->Step(1.0f / 60.0f);
    EXPECT_EQ(PlacedLevelIds(), std::vector<std::string>{"2"}) << "the copy placed is already the next level";
}

TEST_F(LevelManagerTest, ASavedLevelBeyondTheCatalogueLoadsItsLastLevelWithAWarning) {
    Store().SetInt("Level", 40);
    StartGame();
    EXPECT_EQ(PlacedLevelIds(), std::vector<std::string>{"54"});
    EXPECT_TRUE(log.Contains(Log::Level::Warning, "no level 40"));
}

TEST_F(LevelManagerTest, CompletionLogsTheLevelAndAnIdThatIsNoNumberIsNotTheLast) {
    StartGame();
    // Drops the lines of the start, so the single error counted below comes from the completion.
    log.Clear();
    // An ID that cannot be read as a number costs one logged error, and the level then finishes as
    // an ordinary one.
    LevelManager::currentLevel->levelID = "fifty";
    EventRecorder recorder;
    LevelManager::LevelComplete();
    EXPECT_TRUE(log.Contains(Log::Level::Info, "--> Bulunulan Level : fifty"));
    EXPECT_EQ(log.Texts(Log::Level::Error).size(), 1u);
    EXPECT_EQ(recorder.Starting("LevelManager."), std::vector<std::string>{"LevelManager.OnLevelComplete"});
}

TEST_F(LevelManagerTest, TheCatalogueIsIndexedWithoutOffset) {
    std::shared_ptr<const Levels> levels = assets.Load<Levels>("Levels.json");
    ASSERT_TRUE(levels);
    ASSERT_NE(levels->GetLevel(1), nullptr);
    EXPECT_EQ(levels->GetLevel(1)->levelID, "1");
    // Position 0 is the test level, the playable levels run from 1 to 4, and a number outside that
    // range gives null rather than the last level.
    EXPECT_EQ(levels->GetLevel(0), levels->GetTestLevel());
    EXPECT_EQ(levels->GetLevel(5), nullptr);
    EXPECT_EQ(levels->GetLevel(-1), nullptr);
}

}  // namespace
}  // namespace rw::test
