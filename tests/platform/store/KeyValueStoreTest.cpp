/*
 * Exercises the store through its public interface: typed reads and writes, deletes, observers,
 * refused writes, flushing and closing, the process-wide current store and the default data
 * folder. Where a lasting result matters, a test destroys the store that wrote and opens the same
 * file again, so that the second read depends on the file alone. The parameterised suites take
 * their cases from small structs whose names become test names. The log captured by the fixture is
 * part of the result where a refused write must explain itself or where no error may appear.
 */
#include "platform/store/KeyValueStore.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>

#include <cmath>
#include <limits>
#include <optional>

#include "tests/platform/store/KeyValueStoreFixture.h"

namespace rw {
namespace {

namespace fs = std::filesystem;
using namespace test::kvstore;
using Value = KeyValueStore::Value;
using Entries = std::map<std::string, Value>;

class KeyValueStoreTest : public KeyValueStoreFixture {};

struct ReadCase {
    std::string name;
    std::vector<Value> writes;  // applied in order to one key
    // Holds std::monostate, which {} gives, when the key must be absent.
    Value expected;             // what the key then holds
};

// GoogleTest finds this overload by argument-dependent lookup and shows the case's name in
// messages instead of a dump of its bytes.
void PrintTo(const ReadCase& testCase, std::ostream* out) {
    *out << testCase.name;
}

class KeyValueStoreReadTest : public KeyValueStoreFixture, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(KeyValueStoreReadTest, EachGetterReadsItsOwnTypeAndOtherwiseItsDefault) {
    const ReadCase& read = GetParam();
    std::unique_ptr<KeyValueStore> store = OpenStore();
    for (const Value& value : read.writes) {
        // Each value goes in by both routes, the typed setter under one key and the generic Set
        // under the other, and both keys must then read the same.
        ASSERT_TRUE(Store(*store, "Typed", value));
        ASSERT_TRUE(store->Set("Generic", value));
    }

    // Takes the reader as a parameter so that the same checks run on the store that did the
    // writing and on one opened later; a type lost on disk shows up only in the second run.
    const auto expectReads = [&](const KeyValueStore& reader) {
        // At most one of these pointers is set, and the getters of the other types must fall back
        // to their defaults. For an expected 42, GetInt gives 42, GetFloat gives -7.5 and
        // GetString gives "default": no getter converts.
        const int32_t* number = std::get_if<int32_t>(&read.expected);
        const float* fraction = std::get_if<float>(&read.expected);
        const std::string* text = std::get_if<std::string>(&read.expected);
        for (const char* key : {"Typed", "Generic"}) {
            SCOPED_TRACE(key);
            EXPECT_EQ(reader.GetInt(key, -7), number != nullptr ? *number : -7);
            EXPECT_EQ(reader.GetFloat(key, -7.5f), fraction != nullptr ? *fraction : -7.5f);
            EXPECT_EQ(reader.GetString(key, "default"), text != nullptr ? *text : "default");
            EXPECT_EQ(reader.Get(key), read.expected);
            EXPECT_EQ(reader.HasKey(key), !std::holds_alternative<std::monostate>(read.expected));
        }
        // An absent key must be missing from the listing too, so those cases expect an empty map
        // and not entries holding std::monostate.
        Entries expectedEntries;
        if (!std::holds_alternative<std::monostate>(read.expected)) {
            expectedEntries = {{"Generic", read.expected}, {"Typed", read.expected}};
        }
        EXPECT_EQ(reader.Entries(), expectedEntries);
    };
    {
        SCOPED_TRACE("while open");
        expectReads(*store);
    }
    store.reset();
    {
        SCOPED_TRACE("after reopening");
        expectReads(*OpenStore());
    }
    EXPECT_TRUE(log.Texts(Log::Level::Error).empty());
}

// The string with a nul needs its explicit length of 6: a, nul, b, a space and the two bytes of
// one UTF-8 letter. Without the length it would end at the nul, after one character. The last
// argument turns the case names into test names, so they must be unique and contain only letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Values, KeyValueStoreReadTest,
    ::testing::Values(
        ReadCase{"Missing", {}, {}}, ReadCase{"Int", {42}, 42},
        ReadCase{"LowestInt", {std::numeric_limits<int32_t>::min()}, std::numeric_limits<int32_t>::min()},
        ReadCase{"HighestInt", {std::numeric_limits<int32_t>::max()}, std::numeric_limits<int32_t>::max()},
        ReadCase{"Float", {0.1f}, 0.1f},
        // A whole number stored as a float must come back a float, not turn into an int on disk.
        ReadCase{"WholeFloatStaysAFloat", {3.0f}, 3.0f},
        ReadCase{"InfiniteFloat", {std::numeric_limits<float>::infinity()}, std::numeric_limits<float>::infinity()},
        ReadCase{"String", {std::string("Roadwright")}, std::string("Roadwright")},
        ReadCase{"DigitsStayAString", {std::string("12")}, std::string("12")},
        // Empty text is a value, not a missing one.
        ReadCase{"EmptyString", {std::string()}, std::string()},
        ReadCase{"StringWithNulAndUtf8", {std::string("a\0b \xC3\xBC", 6)}, std::string("a\0b \xC3\xBC", 6)},
        ReadCase{"IntOverwritten", {1, 2}, 2},
        ReadCase{"IntReplacedByString", {5, std::string("five")}, std::string("five")},
        ReadCase{"StringReplacedByFloat", {std::string("x"), 2.5f}, 2.5f}, ReadCase{"FloatReplacedByInt", {2.5f, 7}, 7},
        ReadCase{"Deleted", {5, std::monostate{}}, {}},
        ReadCase{"SetAgainAfterDelete", {5, std::monostate{}, std::string("back")}, std::string("back")}),
    [](const ::testing::TestParamInfo<ReadCase>& info) { return info.param.name; });

TEST_F(KeyValueStoreTest, DeleteKeyRemovesThatKeyAndNoOther) {
    {
        std::unique_ptr<KeyValueStore> store = OpenStore();
        ASSERT_TRUE(store->SetInt("Coin", 150));
        ASSERT_TRUE(store->SetString("Vehicles", "{}"));
        EXPECT_TRUE(store->DeleteKey("Coin"));
        // Deleting a key that was never stored counts as success.
        EXPECT_TRUE(store->DeleteKey("NeverStored"));
    }
    EXPECT_EQ(OpenStore()->Entries(), (Entries{{"Vehicles", std::string("{}")}}));
}

TEST_F(KeyValueStoreTest, DeleteAllEmptiesTheStoreAndLeavesItWorking) {
    {
        std::unique_ptr<KeyValueStore> store = OpenStore();
        ASSERT_TRUE(store->SetInt("Level", 3));
        ASSERT_TRUE(store->SetFloat("Volume", 0.5f));
        ASSERT_TRUE(store->SetString("Vehicles", "{}"));
        EXPECT_TRUE(store->DeleteAll());
        EXPECT_EQ(store->Entries(), Entries{});
        // This write must survive reopening, and none of the three deleted keys may come back with
        // it.
        ASSERT_TRUE(store->SetInt("Keys", 1));
    }
    EXPECT_EQ(OpenStore()->Entries(), (Entries{{"Keys", 1}}));
}

TEST_F(KeyValueStoreTest, InMemoryStoresKeepValuesApartAndTouchNoFile) {
    std::unique_ptr<KeyValueStore> first = KeyValueStore::OpenInMemory();
    std::unique_ptr<KeyValueStore> second = KeyValueStore::OpenInMemory();
    EXPECT_TRUE(first->File().empty());
    ASSERT_TRUE(first->SetInt("Level", 4));
    // The same key with another type in the second store: if the two shared anything, one of the
    // checks below would find the wrong value.
    ASSERT_TRUE(second->SetString("Level", "four"));
    EXPECT_EQ(first->Entries(), (Entries{{"Level", 4}}));
    EXPECT_EQ(second->Entries(), (Entries{{"Level", std::string("four")}}));
    // There is no file to write to, and Flush must still report success.
    EXPECT_TRUE(first->Flush());
    EXPECT_TRUE(fs::is_empty(folder));
}

TEST_F(KeyValueStoreTest, WriteObserverSeesEachCommittedWriteWithItsValue) {
    std::unique_ptr<KeyValueStore> store = OpenStore();
    struct Seen {
        std::string key;
        Value value;
        Value stored;  // what the store read back inside the callback
    };
    std::vector<Seen> seen;
    // The key arrives as a view, which need not stay valid after the callback returns, so it is
    // copied into a string.
    const uint64_t token = store->AddWriteObserver([&](std::string_view key, const Value& value) {
        seen.push_back({std::string(key), value, store->Get(key)});
    });

    store->SetInt("Coin", 50);
    store->SetFloat("Volume", 0.25f);
    store->SetString("Coin", "many");
    store->SetFloat("Volume", std::nanf(""));  // refused: nothing to report
    store->DeleteKey("Volume");
    store->DeleteKey("NeverStored");  // nothing changed: nothing to report
    store->SetInt("Keys", 2);
    store->DeleteAll();
    store->RemoveWriteObserver(token);
    store->SetInt("Level", 9);

    // DeleteAll gives one deletion for each key still held, here Coin and then Keys; Volume was
    // deleted earlier and is not reported again. Level is written after the observer was removed
    // and so does not appear.
    const std::vector<std::pair<std::string, Value>> expected = {
        {"Coin", 50}, {"Volume", 0.25f},          {"Coin", std::string("many")}, {"Volume", std::monostate{}},
        {"Keys", 2},  {"Coin", std::monostate{}}, {"Keys", std::monostate{}},
    };
    ASSERT_EQ(seen.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE("notification " + std::to_string(i));
        EXPECT_EQ(seen[i].key, expected[i].first);
        EXPECT_EQ(seen[i].value, expected[i].second);
        // Observers run after the commit, so a trace never records a value the store does not hold.
        EXPECT_EQ(seen[i].stored, expected[i].second);
    }
}

TEST_F(KeyValueStoreTest, AnObserverMayWriteAndRemoveItselfWhileBeingNotified) {
    std::unique_ptr<KeyValueStore> store = OpenStore();
    int calls = 0;
    // Declared before the lambda that captures it by reference. The callback first runs on a later
    // write, when AddWriteObserver has returned and the token has its real value.
    uint64_t token = 0;
    token = store->AddWriteObserver([&](std::string_view key, const Value& value) {
        ++calls;
        if (key == "Coin") {
            // This write notifies the same observer once more. The check on the key keeps that
            // second call from writing again, which would otherwise go on without end.
            EXPECT_TRUE(store->Set("CoinBackup", value));
            store->RemoveWriteObserver(token);
        }
    });
    EXPECT_TRUE(store->SetInt("Coin", 70));
    EXPECT_TRUE(store->SetInt("Coin", 80));
    EXPECT_EQ(calls, 2);  // Coin, then the CoinBackup it wrote; gone before the second Coin
    EXPECT_EQ(store->Entries(), (Entries{{"Coin", 80}, {"CoinBackup", 70}}));
}

// Lowers the largest file this process may write, so SQLite's next write past it fails as on a full disk.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &_saved);
        // A write past the limit raises SIGXFSZ, whose default action ends the process. With the
        // signal ignored, the write call fails with an error that SQLite can report.
        _savedHandler = signal(SIGXFSZ, SIG_IGN);
        rlimit lowered = _saved;
        // Only the soft limit is lowered. The hard limit stays as it was, so a process without
        // privileges can raise the soft one again in the destructor.
        lowered.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &lowered);
    }
    ~FileSizeLimit() {
        // The limit goes back before the handler; the other way round, a write in between could
        // still raise the signal with its old action in force.
        setrlimit(RLIMIT_FSIZE, &_saved);
        signal(SIGXFSZ, _savedHandler);
    }
    // A copy would put the limit back on its own destruction, while the first object still counts
    // on it being low.
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit _saved{};
    sighandler_t _savedHandler = SIG_DFL;
};

struct RefusedWriteCase {
    std::string name;
    // A plain function pointer, so the lambdas in the case list cannot capture anything.
    bool (*write)(KeyValueStore& store);  // writes "Coin" in a way that must fail
    std::string why;                      // the reason the error line gives
};

void PrintTo(const RefusedWriteCase& testCase, std::ostream* out) {
    *out << testCase.name;
}

class KeyValueStoreRefusedWriteTest : public KeyValueStoreFixture,
                                      public ::testing::WithParamInterface<RefusedWriteCase> {};

TEST_P(KeyValueStoreRefusedWriteTest, ReportsFailureAndKeepsTheOldValue) {
    std::unique_ptr<KeyValueStore> store = OpenStore();
    ASSERT_TRUE(store->SetInt("Coin", 150));
    int notified = 0;
    // Added after the first write, so the counter stays at 0 unless the refused write is reported.
    store->AddWriteObserver([&](std::string_view, const Value&) { ++notified; });

    EXPECT_FALSE(GetParam().write(*store));
    // The whole list is compared, so a missing message or a second one fails the test as well as a
    // wrong text.
    EXPECT_EQ(log.Texts(Log::Level::Error), std::vector<std::string>{"Settings store \"" + StoreFile().string() +
                                                                     "\": cannot save \"Coin\": " + GetParam().why});
    EXPECT_EQ(notified, 0);
    EXPECT_EQ(store->GetInt("Coin", -1), 150);

    // The store goes on working after the refusal.
    EXPECT_TRUE(store->SetInt("Keys", 1));
    store.reset();
    EXPECT_EQ(OpenStore()->Entries(), (Entries{{"Coin", 150}, {"Keys", 1}}));
}

INSTANTIATE_TEST_SUITE_P(Causes, KeyValueStoreRefusedWriteTest,
                         ::testing::Values(RefusedWriteCase{"NotANumber",
                                                            [](KeyValueStore& store) {
                                                                return store.SetFloat(
                                                                    "Coin", std::numeric_limits<float>::quiet_NaN());
                                                            },
                                                            "NaN is not a number the store keeps"},
                                           RefusedWriteCase{"FileTooLarge",
                                                            [](KeyValueStore& store) {
                                                                // A value of 1 MiB cannot fit into a file limited to
                                                                // 256 KiB. The limit covers the whole process, so it
                                                                // lives only as long as this lambda and is lifted
                                                                // before the test writes to the store again.
                                                                const FileSizeLimit limit(256 * 1024);
                                                                return store.SetString("Coin",
                                                                                       std::string(1024 * 1024, 'c'));
                                                            },
                                                            // SQLite's own message for the failed write.
                                                            "disk I/O error"}),
                         [](const ::testing::TestParamInfo<RefusedWriteCase>& info) { return info.param.name; });

struct ReleaseCase {
    std::string name;
    bool closes;  // destroys the store; otherwise flushes it and keeps it open
};

void PrintTo(const ReleaseCase& testCase, std::ostream* out) {
    *out << testCase.name;
}

class KeyValueStoreReleaseTest : public KeyValueStoreFixture, public ::testing::WithParamInterface<ReleaseCase> {};

// What the app relies on when it goes to the background: afterwards the database file alone holds every entry, even
// if the system snapshots or keeps only that file.
TEST_P(KeyValueStoreReleaseTest, LeavesEveryEntryInTheDatabaseFileAlone) {
    std::unique_ptr<KeyValueStore> store = OpenStore();
    // Covers the three stored types, with one text of 5000 characters among the short values.
    const Entries written = {{"Coin", 150}, {"Level", 2}, {"Vehicles", std::string(5000, 'v')}, {"Volume", 0.5f}};
    for (const auto& [key, value] : written) {
        ASSERT_TRUE(Store(*store, key, value));
    }
    if (GetParam().closes) {
        store.reset();
        // In write-ahead mode SQLite keeps recent commits in a file with this suffix until they
        // are copied into the database. The last connection to close normally does that and
        // deletes the file.
        EXPECT_FALSE(fs::exists(WithSuffix(StoreFile(), "-wal"))) << "a clean close leaves no log behind";
    } else {
        // The store stays open here and its "-wal" file may still exist, so only the copy below
        // shows whether the entries reached the database file.
        EXPECT_TRUE(store->Flush());
    }

    // The copy goes into a folder of its own without any "-wal" file, so opening it cannot recover
    // entries from there.
    const fs::path copy = folder / "copy" / "settings.db";
    fs::create_directory(copy.parent_path());
    fs::copy_file(StoreFile(), copy);
    EXPECT_EQ(KeyValueStore::Open(copy)->Entries(), written);
}

INSTANTIATE_TEST_SUITE_P(Ways, KeyValueStoreReleaseTest,
                         ::testing::Values(ReleaseCase{"Flush", false}, ReleaseCase{"Close", true}),
                         [](const ::testing::TestParamInfo<ReleaseCase>& info) { return info.param.name; });

TEST_F(KeyValueStoreTest, CurrentIsInMemoryUntilAFileStoreIsInstalled) {
    // The current store is shared by the whole process; this replaces whatever was installed
    // before with a fresh in-memory one.
    KeyValueStore::Install(nullptr);
    EXPECT_TRUE(KeyValueStore::Current().File().empty());
    // This value must not carry over into the file store installed next.
    ASSERT_TRUE(KeyValueStore::Current().SetInt("Level", 1));

    KeyValueStore::Install(OpenStore());
    EXPECT_EQ(KeyValueStore::Current().File(), StoreFile());
    EXPECT_EQ(KeyValueStore::Current().GetInt("Level", -1), -1) << "the file store starts empty";
    ASSERT_TRUE(KeyValueStore::Current().SetInt("Level", 4));

    // Closes the file store while its folder still exists, and leaves later tests with no current
    // store that points into a removed folder.
    KeyValueStore::Install(nullptr);
    EXPECT_FALSE(fs::exists(WithSuffix(StoreFile(), "-wal"))) << "the installed store was closed";
    EXPECT_EQ(KeyValueStore::Current().GetInt("Level", -1), -1) << "a fresh in-memory store";
    EXPECT_EQ(OpenStore()->GetInt("Level"), 4);
}

TEST_F(KeyValueStoreTest, DefaultDataDirectoryIsTheGamesPreferencesFolder) {
    const char* saved = std::getenv("XDG_DATA_HOME");
    // Copied into a string at once, because the setenv below may invalidate the pointer that
    // getenv returned.
    const std::optional<std::string> previous = saved != nullptr ? std::optional<std::string>(saved) : std::nullopt;
    setenv("XDG_DATA_HOME", (folder / "share").c_str(), 1);

    std::string why;
    const fs::path directory = KeyValueStore::DefaultDataDirectory(why);

    // Put back before the checks, so later tests in this process see the environment as it was. A
    // variable that was unset is removed again and not left as an empty text.
    if (previous) {
        setenv("XDG_DATA_HOME", previous->c_str(), 1);
    } else {
        unsetenv("XDG_DATA_HOME");
    }
    EXPECT_EQ(directory, folder / "share" / "Roadwright" / "Roadwright") << why;
    // Nothing in the test creates "share", so the call itself must have made the whole path.
    EXPECT_TRUE(fs::is_directory(directory));
    EXPECT_EQ(KeyValueStore::StoreFileIn(directory), folder / "share" / "Roadwright" / "Roadwright" / "settings.db");
}

}  // namespace
}  // namespace rw
