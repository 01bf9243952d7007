/*
 * Checks the save system in ordinary play: the first start, later starts, rewards, vehicle and
 * paint choices, and a changed catalogue. The tests drive it by direct calls or by raising the
 * game's events, then read the getters, the stored text, the recorded writes or the log. A second
 * StartManagers replaces the scene but not the store, which plays out a restart. Saves()
 * dereferences the shared instance, so a start must come first.
 */
#include "tests/progress/ProgressFixture.h"

#include "progress/SpinnerPopup.h"
#include "tests/support/EventRecorder.h"

namespace rw::test {
namespace {

class SaveLoadSystemTest : public ProgressFixture {
protected:
    AssetRef<Vehicles> catalogue = MakeVehicles({{"12"}, {"13"}, {"14"}});
};

// The whole text is compared, so the member order, the lack of spaces and the written-out false
// flags are all part of the saved format.
TEST_F(SaveLoadSystemTest, FirstRunSeedsTheListWithVehicleThirteenOwnedAndSelected) {
    StartManagers(catalogue);
    EXPECT_EQ(Store().GetString("Vehicles"),
              R"({"listVehicle":[)"
              R"({"vehicleId":"12","isBought":false,"isSelected":false,"renkAlindiMi":false,"renkSecildiMi":false},)"
              R"({"vehicleId":"13","isBought":true,"isSelected":true,"renkAlindiMi":false,"renkSecildiMi":false},)"
              R"({"vehicleId":"14","isBought":false,"isSelected":false,"renkAlindiMi":false,"renkSecildiMi":false}]})");
    EXPECT_EQ(Saves().GetLevel(), 1);
    EXPECT_EQ(Saves().GetCoin(), 0);
    EXPECT_EQ(Saves().GetCollectedKeys(), 0);
    EXPECT_EQ(writes, std::vector<std::string>{"Vehicles"}) << "the numbers are read with defaults, not written";
}

TEST_F(SaveLoadSystemTest, SecondStartParsesTheListAndWritesNothing) {
    StartManagers(catalogue);
    // Makes the list differ from a freshly seeded one, so a start that seeded again instead of
    // parsing would be noticed.
    Saves().BuyVehicleById("14");
    const std::string saved = Store().GetString("Vehicles");
    writes.clear();
    StartManagers(catalogue);
    EXPECT_TRUE(writes.empty());
    EXPECT_TRUE(Saves().IsBoughtByVehicleId("14"));
    EXPECT_EQ(Saves().vehicles().ToJsonText(), saved) << "write, read, write gives the same text";
}

TEST_F(SaveLoadSystemTest, ReadingIgnoresMemberOrderAndWhiteSpaceAndKeepsMissingMembersEmpty) {
    Store().SetString("Vehicles", R"({ "listVehicle": [ {"isSelected": true, "vehicleId": "13", "isBought": true,
                                                          "paintedBy": "a later version"},
                                        {"vehicleId": "12"}, {"vehicleId": "14"} ] })");
    StartManagers(catalogue);
    EXPECT_EQ(Saves().GetSelectedVehicleId(), "13");
    EXPECT_FALSE(Saves().RenkSatinAlinmisMi());
    EXPECT_EQ(Saves().GetLockedVehicles(), (std::vector<std::string>{"12", "14"}));
    EXPECT_TRUE(log.Lines().empty()) << "members the record does not have are ignored";
}

// The level pays 50 plus the 4 coins picked up, 54 in all, and moves the level from 1 to 2 and the
// keys from 0 to 1.
TEST_F(SaveLoadSystemTest, CompletingLevelOneFromAFreshStorePaysAndAdvances) {
    StartManagers(catalogue);
    LevelManager::collectedCoin = 4;
    LevelManager::OnLevelComplete.Raise();
    EXPECT_EQ(Saves().GetLevel(), 2);
    EXPECT_EQ(Saves().GetCollectedKeys(), 1);
    EXPECT_EQ(Saves().GetCoin(), 54);
}

struct RewardCase {
    const char* name;
    AdManager::RewardType reward;
    int32_t pickedUpBeforeReward;
    int32_t expectedCoinGain;
};

class RewardTest : public SaveLoadSystemTest, public ::testing::WithParamInterface<RewardCase> {};

// The bonus pays 100, twice the 50 of a level. None pays nothing, yet must still lead to one
// pre-start.
TEST_P(RewardTest, BonusPaysTwiceTheBaseAndEveryRewardStartsTheNextPreStart) {
    StartManagers(catalogue);
    // A level manager in the scene makes the pre-start observable, as in the game.
    scene->CreateObject("LevelManager")->AddComponent<LevelManager>();
    LevelManager::collectedCoin = GetParam().pickedUpBeforeReward;
    const int32_t before = Saves().GetCoin();
    EventRecorder events;
    AdManager::OnRewardGranted.Raise(GetParam().reward);
    EXPECT_EQ(Saves().GetCoin() - before, GetParam().expectedCoinGain);
    EXPECT_EQ(events.Starting("LevelManager."), std::vector<std::string>{"LevelManager.OnLevelPreStart"});
}

INSTANTIATE_TEST_SUITE_P(Table, RewardTest,
                         ::testing::Values(RewardCase{"bonusAfterReload", AdManager::RewardType::Bonus3X, 0, 100},
                                           RewardCase{"none", AdManager::RewardType::None, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SaveLoadSystemTest, SpinnerRewardResetsTheKeys) {
    StartManagers(catalogue);
    Store().SetInt("Keys", 7);
    SpinnerPopup::OnSpinnerRewardGranted.Raise();
    EXPECT_EQ(Saves().GetCollectedKeys(), 0);
}

TEST_F(SaveLoadSystemTest, SelectingKeepsExactlyOneSelectedAndPaintFlagsFollowTheSelection) {
    StartManagers(catalogue);
    Saves().SelectVehicle("13");
    EXPECT_EQ(Saves().GetSelectedVehicleId(), "13");

    // Neither call takes an id; both act on the selected vehicle, here 13. The first marks its
    // second paint as bought, the next as chosen.
    Saves().RengiSatinAl();
    Saves().YeniRenkSecildi();
    EXPECT_TRUE(Saves().RenkSatinAlinmisMi());
    EXPECT_TRUE(Saves().RenkSecilmisMi());

    // Vehicle 12 is not owned and is selected all the same, so the ownership check is up to the
    // caller. A later start over such a list would move the selection to an owned vehicle.
    Saves().SelectVehicle("12");
    EXPECT_EQ(Saves().GetSelectedVehicleId(), "12");
    EXPECT_FALSE(Saves().RenkSatinAlinmisMi()) << "the queries answer for the newly selected vehicle";
    EXPECT_FALSE(Saves().RenkSecilmisMi());
    EXPECT_TRUE(Saves().RenkSatinAlinmisMi("13"));
    // GetSelectedVehicleId returns a single id and could hide a second flag, so the flags
    // themselves are counted.
    int selected = 0;
    for (const VehiclesAttr& entry : Saves().vehicles().listVehicle) {
        selected += entry.isSelected ? 1 : 0;
    }
    EXPECT_EQ(selected, 1);

    Saves().SelectVehicle("13");
    Saves().EskiRenkSecildi();
    EXPECT_TRUE(Saves().RenkSatinAlinmisMi());
    EXPECT_FALSE(Saves().RenkSecilmisMi());
}

// 30 - 100 gives -70: there is no floor at zero, so whoever charges for something must compare the
// balance first.
TEST_F(SaveLoadSystemTest, CoinsArePlainSignedArithmetic) {
    StartManagers(catalogue);
    Saves().SetCoin(30);
    Saves().RenkAlindiAzalt(100);
    EXPECT_EQ(Saves().GetCoin(), -70);
}

TEST_F(SaveLoadSystemTest, UnlockingEverythingLeavesNothingLocked) {
    StartManagers(catalogue);
    Saves().UnlockAllVehicles();
    EXPECT_TRUE(Saves().GetLockedVehicles().empty());
    EXPECT_TRUE(VehicleManager::Instance->GetLockedVehiclesByGroup(Vehicle::VehicleGroup::Base).empty());
}

// One text breaks off in mid-word; the other is valid JSON but has a list where an object is
// needed. Both cost the whole list, not single entries.
TEST_F(SaveLoadSystemTest, AnUnreadableListIsKeptAsideAndAFreshOneSeeded) {
    const struct {
        const char* name;
        const char* text;
    } cases[] = {{"notJson", "{\"listVehicle\": [tru"}, {"rootNotAnObject", "[1, 2, 3]"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs its own store: with the first text still kept aside, the second would go
        // to "Vehicles.unreadable.2" and the check below would fail.
        KeyValueStore::Install(KeyValueStore::OpenInMemory());
        Store().SetInt("Level", 9);
        Store().SetString("Vehicles", c.text);
        log.Clear();
        StartManagers(catalogue);
        EXPECT_EQ(Store().GetString("Vehicles.unreadable"), c.text);
        EXPECT_EQ(Saves().GetSelectedVehicleId(), "13");
        EXPECT_EQ(Saves().GetLevel(), 9) << "levels, coins and keys are untouched";
        EXPECT_EQ(log.Texts(Log::Level::Error).size(), 1u);
    }
}

// The first start saves 13 and 20; the second meets a catalogue with 21 and without 20. One write
// brings the list to 13, 20, 21, with the new entry at the end.
TEST_F(SaveLoadSystemTest, VehiclesAddedToTheCatalogueLaterJoinLockedAndLeftOnesStay) {
    StartManagers(MakeVehicles({{"13"}, {"20"}}));
    writes.clear();
    StartManagers(MakeVehicles({{"13"}, {"21"}}));
    EXPECT_EQ(writes, std::vector<std::string>{"Vehicles"});
    ASSERT_EQ(Saves().vehicles().listVehicle.size(), 3u);
    EXPECT_EQ(Saves().vehicles().listVehicle[1].vehicleId, "20") << "old saves keep their entries";
    EXPECT_EQ(Saves().vehicles().listVehicle[2].vehicleId, "21");
    EXPECT_EQ(Saves().GetLockedVehicles(), (std::vector<std::string>{"20", "21"}));
}

// With 12 and 13 owned the starter 13 wins although 12 comes first; with 13 locked, the first
// owned vehicle, 14, is taken.
TEST_F(SaveLoadSystemTest, AListWithoutSelectionSelectsTheStarterOrTheFirstOwnedVehicle) {
    const struct {
        const char* name;
        const char* stored;
        const char* expectedSelected;
    } cases[] = {
        {"starterOwned", R"({"listVehicle":[{"vehicleId":"12","isBought":true},{"vehicleId":"13","isBought":true}]})",
         "13"},
        {"starterLocked", R"({"listVehicle":[{"vehicleId":"13"},{"vehicleId":"14","isBought":true}]})", "14"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        KeyValueStore::Install(KeyValueStore::OpenInMemory());
        Store().SetString("Vehicles", c.stored);
        StartManagers(catalogue);
        EXPECT_EQ(Saves().GetSelectedVehicleId(), c.expectedSelected);
        EXPECT_NE(Store().GetString("Vehicles").find("\"isSelected\":true"), std::string::npos) << "saved";
    }
}

// Questions about an unknown id answer false; the commands leave the store and the selection as
// they were. The four calls log two warnings in all.
TEST_F(SaveLoadSystemTest, AnUnknownIdReadsAsNotOwnedAndCommandsOnItChangeNothing) {
    StartManagers(catalogue);
    writes.clear();
    EXPECT_FALSE(Saves().IsBoughtByVehicleId("99"));
    EXPECT_FALSE(Saves().RenkSatinAlinmisMi("99"));
    Saves().SelectVehicle("99");
    Saves().BuyVehicleById("99");
    EXPECT_TRUE(writes.empty());
    EXPECT_EQ(Saves().GetSelectedVehicleId(), "13");
    EXPECT_EQ(log.Texts(Log::Level::Warning).size(), 2u);
}

// If both components answered the event, the level would reach 3 and the coins 100 instead of 2
// and 50.
TEST_F(SaveLoadSystemTest, ASecondStoreDestroysItselfAndTheFirstStaysInCharge) {
    StartManagers(catalogue);
    // Kept to compare identity later: destroying the second component must neither clear nor
    // replace the shared instance.
    SaveLoadSystem* first = SaveLoadSystem::Instance.Get();
    scene->CreateObject("SecondStore")->AddComponent<SaveLoadSystem>();
    // The loser is destroyed at the end of the frame, but must not pay in the meantime.
    LevelManager::OnLevelComplete.Raise();
    EXPECT_EQ(Saves().GetLevel(), 2);
    EXPECT_EQ(Saves().GetCoin(), 50);
    scene->Step(1.0f / 60.0f);
    EXPECT_EQ(SaveLoadSystem::Instance.Get(), first);
    EXPECT_EQ(scene->Find("SecondStore"), nullptr);
}

}  // namespace
}  // namespace rw::test
