/*
 * Starts the save system over stores in a bad state and checks what it makes of them: counters of
 * the wrong type or sign, counters at the ends of their range, and damaged vehicle lists. The
 * table tests fill the store first and then call StartManagers, so the system meets the value as a
 * real start would. Content that can't be read is expected under a second key instead of being
 * lost. The last tests cover a repeated start and changes that must be saved together.
 */
#include <limits>
#include <map>

#include "tests/progress/ProgressFixture.h"
#include "tests/support/TempFolder.h"

namespace rw::test {
namespace {

using Value = KeyValueStore::Value;

constexpr int32_t Highest = std::numeric_limits<int32_t>::max();
constexpr int32_t Lowest = std::numeric_limits<int32_t>::min();

class SaveLoadSystemRepairTest : public ProgressFixture {
protected:
    AssetRef<Vehicles> catalogue = MakeVehicles({{"12"}, {"13"}, {"14"}});

    // Every entry's flags as "id:bought,selected" ("13:BS", "12:--"), in list order.
    static std::vector<std::string> Flags() {
        // Order is part of the result: entries read from the store come first, then the catalogue
        // vehicles it lacked, locked.
        std::vector<std::string> flags;
        for (const VehiclesAttr& entry : Saves().vehicles().listVehicle) {
            flags.push_back(entry.vehicleId + ":" + (entry.isBought ? "B" : "-") + (entry.isSelected ? "S" : "-"));
        }
        return flags;
    }
};

// A counter as some other program, an older build or a hand may have left it.
struct CounterCase {
    const char* name;
    const char* key;
    Value stored;
    int32_t expectedRead;
    // What the store holds afterwards under the key, and under "KEY.unreadable".
    Value expectedStored;
    // An empty Value stands for nothing under the key. After a stored 7.5 the Level key is empty
    // and 7.5 sits under "Level.unreadable"; after 7.0 only Level is filled, with the whole number
    // 7.
    Value expectedKept;
    // A fragment of the one line logged about it; empty when nothing is said.
    const char* message;
};

// GoogleTest finds this overload through the argument's namespace and prints a failing case by its
// name; without it the struct would be dumped as raw bytes.
void PrintTo(const CounterCase& value, std::ostream* out) {
    *out << value.name;
}

class CounterRepairTest : public SaveLoadSystemRepairTest, public ::testing::WithParamInterface<CounterCase> {};

TEST_P(CounterRepairTest, IsReadForWhatItMeansOrKeptAside) {
    const CounterCase& c = GetParam();
    Store().Set(c.key, c.stored);
    StartManagers(catalogue);
    // All three counters are read in every case, so a complaint about one that was left alone
    // would spoil the log count below.
    const std::map<std::string, int32_t> read{
        {"Level", Saves().GetLevel()}, {"Coin", Saves().GetCoin()}, {"Keys", Saves().GetCollectedKeys()}};
    EXPECT_EQ(read.at(c.key), c.expectedRead);
    EXPECT_EQ(Store().Get(c.key), c.expectedStored);
    EXPECT_EQ(Store().Get(std::string(c.key) + ".unreadable"), c.expectedKept);
    const size_t said = log.Texts(Log::Level::Warning).size() + log.Texts(Log::Level::Error).size();
    if (c.message[0] == '\0') {
        EXPECT_EQ(said, 0u);
    } else {
        EXPECT_EQ(said, 1u);
        EXPECT_TRUE(log.Contains(Log::Level::Warning, c.message) || log.Contains(Log::Level::Error, c.message))
            << "expected a line with: " << c.message;
    }
}

// Whole numbers in another form are converted: 7.0 and "7" both become 7. Values with no exact
// 32-bit reading go aside: 7.5, "seven", and 1099511627776, which exceeds 2147483647. A negative
// Level or Keys is replaced, -3 by 1 and -2 by 0, with nothing kept aside.
INSTANTIATE_TEST_SUITE_P(
    Table, CounterRepairTest,
    ::testing::Values(
        CounterCase{"levelAsWholeReal", "Level", 7.0f, 7, 7, {}, "stored as the real number 7; it is read as 7"},
        CounterCase{"levelAsDigits", "Level", std::string("7"), 7, 7, {}, "stored as the text \"7\""},
        CounterCase{"coinAsWholeReal", "Coin", 156.0f, 156, 156, {}, "read as 156"},
        CounterCase{"levelAsFraction", "Level", 7.5f, 1, {}, 7.5f, "kept under \"Level.unreadable\""},
        CounterCase{"levelAsWords",
                    "Level",
                    std::string("seven"),
                    1,
                    {},
                    std::string("seven"),
                    "holds the text \"seven\", which is no 32-bit whole number"},
        CounterCase{"keysPastInt32",
                    "Keys",
                    std::string("1099511627776"),
                    0,
                    {},
                    std::string("1099511627776"),
                    "kept under \"Keys.unreadable\""},
        CounterCase{"negativeLevel", "Level", -3, 1, 1, {}, "was -3, below 0; it is set to 1"},
        CounterCase{"negativeKeys", "Keys", -2, 0, 0, {}, "set to 0"},
        // Coins may go below zero (the shop checks before it takes them), and level 0 is the test level.
        CounterCase{"negativeCoinsStay", "Coin", -70, -70, -70, {}, ""},
        CounterCase{"testLevelStays", "Level", 0, 0, 0, {}, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// Each counter at its limit, and the operation that would carry it past.
struct SaturationCase {
    const char* name;
    const char* key;
    int32_t stored;
    // A plain function pointer, so the lambdas can't capture; they reach the system through its
    // static Instance, which StartManagers must have filled before they run.
    void (*operation)();
    int32_t expected;
};

void PrintTo(const SaturationCase& value, std::ostream* out) {
    *out << value.name;
}

class SaturationTest : public SaveLoadSystemRepairTest, public ::testing::WithParamInterface<SaturationCase> {};

// The value is planted before the start and the result read from the store, so the saved number is
// what counts.
TEST_P(SaturationTest, StopsAtTheLimitInsteadOfWrapping) {
    Store().SetInt(GetParam().key, GetParam().stored);
    StartManagers(catalogue);
    GetParam().operation();
    EXPECT_EQ(Store().GetInt(GetParam().key), GetParam().expected);
}

// A completion adds 1 level, 1 key and, with no pickups, 50 coins, so Highest - 10 would end 40
// past the top. The bonus video adds 100 to Highest - 1, and the paint takes 100 from Lowest + 50,
// which would end 50 below the bottom. The last case lands exactly on Highest, which a limit that
// cut in too early would miss.
INSTANTIATE_TEST_SUITE_P(
    Table, SaturationTest,
    ::testing::Values(
        SaturationCase{"levelCompleted", "Level", Highest, [] { LevelManager::OnLevelComplete.Raise(); }, Highest},
        SaturationCase{"coinsOfACompletion", "Coin", Highest - 10, [] { LevelManager::OnLevelComplete.Raise(); },
                       Highest},
        SaturationCase{"keysOfACompletion", "Keys", Highest, [] { LevelManager::OnLevelComplete.Raise(); }, Highest},
        SaturationCase{"bonusVideo", "Coin", Highest - 1,
                       [] { AdManager::OnRewardGranted.Raise(AdManager::RewardType::Bonus3X); }, Highest},
        SaturationCase{"paintBoughtAtTheBottom", "Coin", Lowest + 50,
                       [] { SaveLoadSystem::Instance->RenkAlindiAzalt(100); }, Lowest},
        SaturationCase{"hugePaymentAtTheTop", "Coin", 10, [] { SaveLoadSystem::Instance->SetCoin(Highest); }, Highest},
        SaturationCase{"justBelowTheTop", "Level", Highest - 1, [] { LevelManager::OnLevelComplete.Raise(); },
                       Highest}),
    [](const auto& info) { return std::string(info.param.name); });

// A stored vehicle list of the kind a hand, a tool or damage leaves.
struct ListCase {
    const char* name;
    Value stored;
    std::vector<std::string> expectedFlags;
    // Whether the text as it stood must have been kept under "Vehicles.unreadable".
    bool keptAside;
    const char* message;
};

void PrintTo(const ListCase& value, std::ostream* out) {
    *out << value.name;
}

class ListRepairTest : public SaveLoadSystemRepairTest, public ::testing::WithParamInterface<ListCase> {};

TEST_P(ListRepairTest, KeepsWhatCanBeReadAndOneOwnedVehicleSelected) {
    const ListCase& c = GetParam();
    // An unrelated counter, checked at the end: repairing the list must not touch the coins.
    Store().SetInt("Coin", 156);
    Store().Set("Vehicles", c.stored);
    StartManagers(catalogue);
    EXPECT_EQ(Flags(), c.expectedFlags);
    // Compared as a Value, so the copy must match in type too: the case that stores the number 5
    // expects 5, not the text "5".
    EXPECT_EQ(Store().Get("Vehicles.unreadable"), c.keptAside ? c.stored : Value{});
    EXPECT_TRUE(log.Contains(Log::Level::Warning, c.message) || log.Contains(Log::Level::Error, c.message))
        << "expected a line with: " << c.message;
    const std::string saved = Store().GetString("Vehicles");
    EXPECT_EQ(saved, Saves().vehicles().ToJsonText()) << "the repaired list is what is saved";
    EXPECT_EQ(saved.find(R"("vehicleId":"")"), std::string::npos) << "no entry without an id is ever saved";
    EXPECT_EQ(Store().GetInt("Coin"), 156);
}

// The text is kept aside where a part of it was converted, dropped or unreadable, but not where
// only ownership or selection had to be settled. A lost selection goes to the starter 13 if it is
// owned, else to the first owned vehicle, so "selectionNotOwned" ends on 14. Of two selected
// vehicles the first stays, and with nothing owned 13 is granted. Vehicle 999 stays owned but
// can't stay selected.
INSTANTIATE_TEST_SUITE_P(
    Table, ListRepairTest,
    ::testing::Values(
        ListCase{"idAsNumberAndFlagAsWord",
                 std::string(R"({"listVehicle":[{"vehicleId":13,"isBought":"yes","isSelected":true},)"
                             R"({"vehicleId":"12","isBought":true}]})"),
                 {"13:BS", "12:B-", "14:--"},
                 true,
                 R"(listVehicle[0].vehicleId: 13, read as "13")"},
        ListCase{"entryWithoutAnId",
                 std::string(R"({"listVehicle":[{"isBought":true},{"vehicleId":"13","isBought":true,)"
                             R"("isSelected":true},7]})"),
                 {"13:BS", "12:--", "14:--"},
                 true,
                 "listVehicle[0]: no id, dropped"},
        ListCase{"flagNobodyCanRead",
                 std::string(R"({"listVehicle":[{"vehicleId":"13","isBought":true,"isSelected":true},)"
                             R"({"vehicleId":"14","isBought":{"maybe":1}}]})"),
                 {"13:BS", "14:--", "12:--"},
                 true,
                 R"(listVehicle[1].isBought: {"maybe":1}, read as false)"},
        ListCase{"storedAsANumber", 5, {"12:--", "13:BS", "14:--"}, true, "it is stored as 5, not a text"},
        ListCase{"listNotAList",
                 std::string(R"({"listVehicle":{"vehicleId":"14"}})"),
                 {"12:--", "13:BS", "14:--"},
                 true,
                 "listVehicle: {\"vehicleId\":\"14\"} is not a list"},
        ListCase{"selectionTheCatalogueLacks",
                 std::string(R"({"listVehicle":[{"vehicleId":"999","isBought":true,"isSelected":true},)"
                             R"({"vehicleId":"13","isBought":true},{"vehicleId":"14","isBought":true}]})"),
                 {"999:B-", "13:BS", "14:B-", "12:--"},
                 false,
                 "The selected vehicle \"999\" is not in the vehicle catalogue; vehicle \"13\" is selected."},
        ListCase{"selectionNotOwned",
                 std::string(R"({"listVehicle":[{"vehicleId":"12","isSelected":true},)"
                             R"({"vehicleId":"14","isBought":true}]})"),
                 {"12:--", "14:BS", "13:--"},
                 false,
                 "The selected vehicle \"12\" is not owned; vehicle \"14\""},
        ListCase{"twoSelected",
                 std::string(R"({"listVehicle":[{"vehicleId":"14","isBought":true,"isSelected":true},)"
                             R"({"vehicleId":"13","isBought":true,"isSelected":true}]})"),
                 {"14:BS", "13:B-", "12:--"},
                 false,
                 "more than one selected vehicle; vehicle \"14\", the first"},
        ListCase{"nothingOwned",
                 std::string(R"({"listVehicle":[{"vehicleId":"12"},{"vehicleId":"13"}]})"),
                 {"12:--", "13:BS", "14:--"},
                 false,
                 "owned no vehicle of the catalogue; vehicle \"13\" is owned"}),
    [](const auto& info) { return std::string(info.param.name); });

// The copy kept earlier must survive, so the new text goes under the same key with ".2" added. The
// list breaks off in mid-word and can't be parsed.
TEST_F(SaveLoadSystemRepairTest, ASecondUnreadableListDoesNotOverwriteTheOneKeptEarlier) {
    Store().SetString("Vehicles.unreadable", "kept from last week");
    Store().SetString("Vehicles", "{\"listVehicle\": [tru");
    StartManagers(catalogue);
    EXPECT_EQ(Store().GetString("Vehicles.unreadable"), "kept from last week");
    EXPECT_EQ(Store().GetString("Vehicles.unreadable.2"), "{\"listVehicle\": [tru");
    EXPECT_TRUE(log.Contains(Log::Level::Error, "kept under \"Vehicles.unreadable.2\""));
}

// The first start converts the number 13 and the word "yes" and saves the result. The second can
// pass without a write or a log line only if that saved text needs no repair; otherwise every
// start would repair it anew.
TEST_F(SaveLoadSystemRepairTest, ARepairedListStartsCleanTheNextTime) {
    Store().SetString("Vehicles", R"({"listVehicle":[{"vehicleId":13,"isBought":"yes","isSelected":1}]})");
    StartManagers(catalogue);
    writes.clear();
    log.Clear();
    StartManagers(catalogue);
    EXPECT_TRUE(writes.empty());
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(Flags(), (std::vector<std::string>{"13:BS", "12:--", "14:--"}));
}

// The level's reward is read back through a second connection the moment the first write is announced, as a kill
// right after that write would leave it.
TEST_F(SaveLoadSystemRepairTest, ALevelsRewardIsSavedAsOneTransaction) {
    // Declared first so that it is destroyed last: the folder has to outlast both connections to
    // the database in it.
    const TempFolder folder("roadwright-reward");
    KeyValueStore::Install(KeyValueStore::Open(folder.path() / "settings.db"));
    StartManagers(catalogue);
    std::unique_ptr<KeyValueStore> other = KeyValueStore::Open(folder.path() / "settings.db");
    std::vector<std::string> seen;
    const uint64_t token = Store().AddWriteObserver([&](std::string_view key, const Value&) {
        seen.push_back(std::string(key) + ": Level " + std::to_string(other->GetInt("Level", 1)) + ", Coin " +
                       std::to_string(other->GetInt("Coin")) + ", Keys " + std::to_string(other->GetInt("Keys")));
    });
    LevelManager::collectedCoin = 3;
    LevelManager::OnLevelComplete.Raise();
    Store().RemoveWriteObserver(token);
    // Level goes from 1 to 2, coins from 0 to 50 + 3 and keys from 0 to 1. The three lines agree
    // because everything is committed before the first announcement; separate saves would show
    // Coin 0 and Keys 0 in the first line.
    EXPECT_EQ(seen, (std::vector<std::string>{"Level: Level 2, Coin 53, Keys 1", "Coin: Level 2, Coin 53, Keys 1",
                                              "Keys: Level 2, Coin 53, Keys 1"}));
    // The second connection, the managers and the installed store are let go in this order, all
    // before the folder leaves scope.
    other.reset();
    scene.reset();
    KeyValueStore::Install(nullptr);
}

// The caller opens the transaction and the system's own methods run inside it, so their writes
// have to join it instead of being saved one by one.
TEST_F(SaveLoadSystemRepairTest, ATransactionFromTheShopSavesTheCoinsAndThePaintTogether) {
    StartManagers(catalogue);
    Saves().SetCoin(150);
    writes.clear();
    std::vector<std::string> paintAtCoinWrite;
    const uint64_t token = Store().AddWriteObserver([&](std::string_view key, const Value&) {
        if (key == "Coin") {
            paintAtCoinWrite.push_back(Store().GetString("Vehicles"));
        }
    });
    {
        // The transaction lives as long as this block. Its writes are announced when the block
        // ends, the coins first, and by then the list must already hold the paint.
        KeyValueStore::Transaction purchase = Saves().BeginTransaction();
        Saves().RenkAlindiAzalt(100);
        Saves().RengiSatinAl();
        EXPECT_TRUE(writes.empty()) << "nothing is announced before the purchase is whole";
    }
    Store().RemoveWriteObserver(token);
    EXPECT_EQ(writes, (std::vector<std::string>{"Coin", "Vehicles"}));
    ASSERT_EQ(paintAtCoinWrite.size(), 1u);
    EXPECT_NE(paintAtCoinWrite[0].find(R"("vehicleId":"13","isBought":true,"isSelected":true,"renkAlindiMi":true)"),
              std::string::npos);
    EXPECT_EQ(Saves().GetCoin(), 50);
}

}  // namespace
}  // namespace rw::test
