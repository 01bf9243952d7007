/*
 * Checks what KeyValueStore does when its file is unreadable, impossible to open, read-only, empty
 * or missing beside a leftover log. The tests prepare files in the fixture's temporary folder,
 * open the store, then compare its entries, the files on disk and the logged messages. An empty
 * File() marks a store kept in memory, which is how a fallback is told from a store on disk.
 * Whether a write-ahead log exists depends on when a database is closed, so the order of copying
 * and closing matters throughout.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <ctime>
#include <fstream>
#include <functional>

#include "platform/store/KeyValueStore.h"
#include "tests/platform/store/KeyValueStoreFixture.h"

namespace rw {
namespace {

namespace fs = std::filesystem;
using namespace test::kvstore;
using Value = KeyValueStore::Value;
using Entries = std::map<std::string, Value>;

class KeyValueStoreFileTest : public KeyValueStoreFixture {};

// Runs SQL on a database made without the store, the way another program (or a damaged build) would.
void ExecuteSql(const fs::path& file, const char* sql) {
    sqlite3* database = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &database), SQLITE_OK);
    char* error = nullptr;
    const int code = sqlite3_exec(database, sql, nullptr, nullptr, &error);
    // The text is copied before SQLite's buffer is freed, and the result is asserted only after
    // closing, because a failed ASSERT returns at once and would leave the database open.
    const std::string message = error != nullptr ? error : "";
    sqlite3_free(error);
    sqlite3_close(database);
    ASSERT_EQ(code, SQLITE_OK) << message;
}

// One way of putting an unreadable file at the given path. The name becomes part of the test's
// name, so it may hold only letters, digits and underscores; make is a plain function pointer, so
// a lambda given for it cannot capture anything.
struct UnreadableFileCase {
    std::string name;
    void (*make)(const fs::path& file);
};

// GoogleTest finds this by argument-dependent lookup and prints the name for a failing case
// instead of the bytes of the struct.
void PrintTo(const UnreadableFileCase& testCase, std::ostream* out) {
    *out << testCase.name;
}

// A store of some forty pages, written back into its file so that the file alone holds it.
void MakeStore(const fs::path& file) {
    {
        // The inner scope closes the store before the check below: SQLite writes the log back and
        // deletes it when the last connection closes.
        std::unique_ptr<KeyValueStore> store = KeyValueStore::Open(file);
        // Three values of 1200 bytes fit in a page of 4096, so 120 of them need about forty pages.
        for (int i = 0; i < 120; ++i) {
            ASSERT_TRUE(store->SetString("key" + std::to_string(i), std::string(1200, 'x')));
        }
    }
    ASSERT_FALSE(fs::exists(WithSuffix(file, "-wal"))) << "closing should have written the log back";
}

void MakeTruncatedStore(const fs::path& file) {
    MakeStore(file);
    // The half that stays still begins with a valid header, but the pages it refers to in the
    // other half are gone.
    fs::resize_file(file, fs::file_size(file) / 2);
}

// The header and the table's description are intact, so the damage shows only when that page is read, which
// must be when the store opens, not in the middle of a level.
void MakeStoreWithADamagedPage(const fs::path& file) {
    MakeStore(file);
    // A failed ASSERT returns only from the function it stands in, so a failure inside MakeStore
    // has to be looked for here before the file is damaged.
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    // Opening for both reading and writing keeps the contents; opening for writing alone would
    // empty the file first.
    std::fstream out(file, std::ios::binary | std::ios::in | std::ios::out);
    // Offset 81920 is the start of the twenty-first page, about the middle of the forty that
    // MakeStore fills.
    out.seekp(20 * 4096);
    const std::string garbage = RandomBytes(4096);
    out.write(garbage.data(), static_cast<std::streamsize>(garbage.size()));
}

// A database of some other shape in write-ahead mode, caught with its latest rows still in the log.
void MakeForeignDatabaseWithItsLog(const fs::path& file) {
    // The database is built in a folder of its own, so closing it later changes only the original
    // and not the copies under test.
    const fs::path elsewhere = file.parent_path() / "elsewhere";
    fs::create_directory(elsewhere);
    const fs::path source = elsewhere / "scores.db";
    sqlite3* database = nullptr;
    ASSERT_EQ(sqlite3_open(source.c_str(), &database), SQLITE_OK);
    // With automatic checkpoints off, the table and its two rows stay in the log instead of moving
    // into the main file.
    ASSERT_EQ(sqlite3_exec(database,
                           "PRAGMA journal_mode = WAL; PRAGMA wal_autocheckpoint = 0;"
                           "CREATE TABLE scores (player TEXT, points INTEGER);"
                           "INSERT INTO scores VALUES ('ada', 12), ('bob', 7);",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    ASSERT_TRUE(fs::file_size(WithSuffix(source, "-wal")) > 0);
    // Both files are copied while the connection is open. Closing it first would fold the log into
    // the database and delete it, leaving nothing to copy.
    fs::copy_file(source, file);
    fs::copy_file(WithSuffix(source, "-wal"), WithSuffix(file, "-wal"));
    sqlite3_close(database);
}

class KeyValueStoreUnreadableFileTest : public KeyValueStoreFixture,
                                        public ::testing::WithParamInterface<UnreadableFileCase> {};

// Runs once for each way of spoiling the file. It takes the bytes before opening, finds them again
// under the new name afterwards, and then shows that the replacement keeps a value across a second
// opening.
TEST_P(KeyValueStoreUnreadableFileTest, IsMovedAsideKeptReportedAndReplacedByAFreshStore) {
    GetParam().make(StoreFile());
    ASSERT_FALSE(HasFatalFailure());
    std::map<std::string, std::string> originals;  // by suffix: the file itself, then any journal beside it
    // The bytes are read now because opening the store moves the files away. The -shm file is left
    // out, being an index that SQLite can rebuild from the log.
    for (std::string_view suffix : {"", "-wal", "-journal"}) {
        if (fs::exists(WithSuffix(StoreFile(), suffix))) {
            originals[std::string(suffix)] = ReadBytes(WithSuffix(StoreFile(), suffix));
        }
    }

    std::unique_ptr<KeyValueStore> store = OpenStore();

    EXPECT_EQ(store->File(), StoreFile()) << "a fresh file store, not the in-memory fallback";
    const std::vector<fs::path> moved = MovedAsideFiles(folder);
    // MovedAsideFiles skips journals, so a database moved together with its log still counts as
    // one. The assertion is fatal because moved[0] is used below.
    ASSERT_EQ(moved.size(), 1u);
    for (const auto& [suffix, bytes] : originals) {
        // A log has to keep its database's name plus the suffix, since SQLite looks for it there.
        // For the foreign database the rows of 'ada' and 'bob' are only in the log, so parting the
        // two would lose them.
        EXPECT_EQ(ReadBytes(WithSuffix(moved[0], suffix)), bytes) << "the moved file" << suffix << " is unchanged";
    }
    // One line naming both files; the reason in brackets is SQLite's, or what the check found.
    const std::vector<std::string> errors = log.Texts(Log::Level::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_TRUE(errors[0].starts_with("Settings store \"" + StoreFile().string() + "\": it could not be read ("))
        << errors[0];
    EXPECT_TRUE(errors[0].ends_with(") and was kept as \"" + moved[0].string() + "\"; a fresh store took its place"))
        << errors[0];

    EXPECT_EQ(store->Entries(), Entries{});
    ASSERT_TRUE(store->SetInt("Level", 3));
    store.reset();
    // Drops the expected message about the move, so an error found below can come only from the
    // second opening.
    log.Clear();
    EXPECT_EQ(OpenStore()->GetInt("Level"), 3);
    EXPECT_TRUE(log.Texts(Log::Level::Error).empty()) << "the fresh store itself reads as a store";
    EXPECT_EQ(MovedAsideFiles(folder).size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Files, KeyValueStoreUnreadableFileTest,
    ::testing::Values(
        UnreadableFileCase{"Garbage", [](const fs::path& file) { WriteBytes(file, RandomBytes(3 * 4096)); }},
        UnreadableFileCase{"SqliteHeaderThenGarbage",
                           [](const fs::path& file) {
                               // The length is given because a string made from the bare literal
                               // would stop at the zero byte, which belongs to the header. The 15
                               // visible characters and that byte make 16, followed by 8192 random
                               // ones.
                               WriteBytes(file, std::string("SQLite format 3\0", 16) + RandomBytes(2 * 4096));
                           }},
        UnreadableFileCase{"TruncatedStore", MakeTruncatedStore},
        UnreadableFileCase{"StoreWithADamagedPage", MakeStoreWithADamagedPage},
        UnreadableFileCase{"EntriesTableOfAnotherShape",
                           [](const fs::path& file) {
                               // A sound database whose table has the right name but other
                               // columns, so looking for the name alone would not turn it down.
                               ExecuteSql(file,
                                          "CREATE TABLE entries (name TEXT, amount INTEGER);"
                                          "INSERT INTO entries VALUES ('Coin', 5);");
                           }},
        // A typed value column would turn stored text into numbers and floats into text.
        UnreadableFileCase{"EntriesTableWithTypedValues",
                           [](const fs::path& file) {
                               ExecuteSql(file, "CREATE TABLE entries (key TEXT PRIMARY KEY NOT NULL, value TEXT);");
                           }},
        UnreadableFileCase{
            "DatabaseOfAnotherProgram",
            [](const fs::path& file) { ExecuteSql(file, "CREATE TABLE scores (player TEXT, points INTEGER);"); }},
        UnreadableFileCase{"ForeignDatabaseWithItsLog", MakeForeignDatabaseWithItsLog}),
    [](const ::testing::TestParamInfo<UnreadableFileCase>& info) { return info.param.name; });

// An empty file is what a crash between creating the file and its first write leaves: nothing to keep, so it is
// simply where the new store goes.
TEST_F(KeyValueStoreFileTest, AnEmptyFileBecomesTheStoreWithoutComplaint) {
    WriteBytes(StoreFile(), "");
    std::unique_ptr<KeyValueStore> store = OpenStore();
    EXPECT_EQ(store->File(), StoreFile());
    ASSERT_TRUE(store->SetInt("Level", 2));
    // Closing before the second opening makes the value come from the file rather than from a
    // store still in use.
    store.reset();
    EXPECT_EQ(OpenStore()->GetInt("Level"), 2);
    EXPECT_TRUE(MovedAsideFiles(folder).empty());
    EXPECT_TRUE(log.Lines().empty());
}

// Builds the name that the store gives to a file moved aside in the given second. It uses local
// time, as the store must too for the planted names to clash; half past nine in the evening ends
// in "-213000". The stamp takes 15 characters and a terminator, well within the buffer.
std::string CorruptName(std::time_t when) {
    std::tm local{};
    localtime_r(&when, &local);
    std::array<char, 32> stamp{};
    std::strftime(stamp.data(), stamp.size(), "%Y%m%d-%H%M%S", &local);
    return std::string("settings.db.corrupt-") + stamp.data();
}

TEST_F(KeyValueStoreFileTest, MovingAsideNeverOverwritesAnEarlierCopy) {
    // Earlier copies under the names this second and the next would get, so the move has to find another.
    const std::time_t now = std::time(nullptr);
    const std::vector<fs::path> earlier = {folder / CorruptName(now), folder / CorruptName(now + 1)};
    for (const fs::path& copy : earlier) {
        WriteBytes(copy, "an earlier copy");
    }
    const std::string garbage = RandomBytes(4096);
    WriteBytes(StoreFile(), garbage);

    // The returned store is dropped at once, since the move under test happens while opening.
    OpenStore();

    std::vector<fs::path> moved = MovedAsideFiles(folder);
    // Two planted copies and the new one. Taking out the planted names leaves the new copy,
    // whatever name it was given.
    ASSERT_EQ(moved.size(), 3u);
    std::erase_if(
        moved, [&](const fs::path& file) { return std::find(earlier.begin(), earlier.end(), file) != earlier.end(); });
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_EQ(ReadBytes(moved[0]), garbage);
    for (const fs::path& copy : earlier) {
        EXPECT_EQ(ReadBytes(copy), "an earlier copy");
    }
}

// One way of making a store file impossible to open, as opposed to opening but making no sense.
// Nothing may be moved aside in these cases.
struct UnavailableCase {
    std::string name;
    fs::path (*prepare)(const fs::path& folder);  // returns the store file to open
};

void PrintTo(const UnavailableCase& testCase, std::ostream* out) {
    *out << testCase.name;
}

class KeyValueStoreUnavailableTest : public KeyValueStoreFixture,
                                     public ::testing::WithParamInterface<UnavailableCase> {};

TEST_P(KeyValueStoreUnavailableTest, FallsBackToMemoryAndMovesNothing) {
    const fs::path file = GetParam().prepare(folder);
    // The type is not_found when the parent is a plain file, and directory when a folder has the
    // store's name; the test ends by checking that it has not changed.
    const fs::file_type typeBefore = fs::status(file).type();
    std::unique_ptr<KeyValueStore> store = KeyValueStore::Open(file);

    ASSERT_NE(store, nullptr);
    EXPECT_TRUE(store->File().empty());
    const std::vector<std::string> errors = log.Texts(Log::Level::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_TRUE(errors[0].starts_with("Settings store \"" + file.string() + "\": it could not be opened ("))
        << errors[0];
    EXPECT_TRUE(errors[0].ends_with("); settings are kept in memory until the game closes")) << errors[0];
    // The fallback must take writes and give them back, so that a session can go on without a
    // file.
    EXPECT_TRUE(store->SetInt("Level", 5));
    EXPECT_EQ(store->GetInt("Level"), 5);
    EXPECT_TRUE(MovedAsideFiles(folder).empty());
    EXPECT_EQ(fs::status(file).type(), typeBefore) << "whatever stood in the way is left alone";
}

INSTANTIATE_TEST_SUITE_P(Places, KeyValueStoreUnavailableTest,
                         ::testing::Values(UnavailableCase{"FolderIsAFile",
                                                           [](const fs::path& folder) {
                                                               // A plain file stands where the parent folder should
                                                               // be, so that folder cannot be created either.
                                                               WriteBytes(folder / "data", "not a folder");
                                                               return folder / "data" / "settings.db";
                                                           }},
                                           UnavailableCase{"StoreFileIsAFolder",
                                                           [](const fs::path& folder) {
                                                               // The path exists but is a folder, which SQLite
                                                               // cannot open as a database.
                                                               fs::create_directory(folder / "settings.db");
                                                               return folder / "settings.db";
                                                           }}),
                         [](const ::testing::TestParamInfo<UnavailableCase>& info) { return info.param.name; });

// Runs `check` without the rights of the superuser, who may write into any folder: as "nobody" in a child
// process when the tests run as root. Returns what `check` found wrong (empty when all is well).
std::string WithoutSuperuserRights(const std::function<std::string()>& check) {
    // An ordinary user is already bound by the permission bits, so no child is needed.
    if (geteuid() != 0) {
        return check();
    }
    // Carries the text that check returns from the child to the parent, since changes the child
    // makes to its own memory do not reach the parent.
    int channel[2];
    if (pipe(channel) != 0) {
        return "no pipe to the child";
    }
    const pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        // The group is changed first: once setuid has given up root, the process may no longer
        // change its group.
        const std::string found = setgid(65534) == 0 && setuid(65534) == 0 ? check() : "cannot become nobody";
        [[maybe_unused]] const ssize_t written = write(channel[1], found.data(), found.size());
        // _exit skips the cleanup inherited from the test program, such as exit handlers and
        // flushing a second copy of its buffered output.
        _exit(0);
    }
    // With this end open in the parent, the loop below would never see the end of the child's
    // text.
    close(channel[1]);
    std::string found;
    char buffer[512];
    // Reading to the end before waitpid keeps a long text from filling the pipe and blocking the
    // child for good.
    for (ssize_t size = 0; (size = read(channel[0], buffer, sizeof buffer)) > 0;) {
        found.append(buffer, static_cast<size_t>(size));
    }
    close(channel[0]);
    int status = 0;
    waitpid(child, &status, 0);
    // A child ended by a signal may have sent nothing, and an empty text would pass for success,
    // so the wait status decides.
    return WIFEXITED(status) ? found : "the check crashed";
}

// A read-only folder holding a store with progress in it: the store's file alone, or caught with its latest
// writes still in the write-ahead log, as a kill leaves it.
struct ReadOnlyCase {
    std::string name;
    bool withLog;
};

void PrintTo(const ReadOnlyCase& testCase, std::ostream* out) {
    *out << testCase.name;
}

class KeyValueStoreReadOnlyTest : public KeyValueStoreFixture, public ::testing::WithParamInterface<ReadOnlyCase> {};

// Saves two settings, copies the store into a folder nobody may write to, and opens the copy
// without root's rights. The settings must be readable, the session must go on in memory, and one
// message must say how to make saving work again.
TEST_P(KeyValueStoreReadOnlyTest, ReadsTheSavedProgressAndSaysNothingNewWillBeSaved) {
    const fs::path saved = folder / "saved";
    {
        std::unique_ptr<KeyValueStore> writer = KeyValueStore::Open(folder / "settings.db");
        ASSERT_TRUE(writer->SetInt("Level", 4));
        ASSERT_TRUE(writer->SetInt("Coin", 156));
        fs::create_directory(saved);
        // The copy with a log is made while the writer is open, because closing would write the
        // log back and delete it. The copy of the file alone waits until after the scope, when the
        // file holds everything.
        if (GetParam().withLog) {
            fs::copy_file(folder / "settings.db", saved / "settings.db");
            fs::copy_file(folder / "settings.db-wal", saved / "settings.db-wal");
        }
    }
    if (!GetParam().withLog) {
        fs::copy_file(folder / "settings.db", saved / "settings.db");
    }
    const std::string before = ReadBytes(saved / "settings.db");
    for (const fs::directory_entry& entry : fs::directory_iterator(saved)) {
        fs::permissions(entry.path(), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    }
    // mkdtemp gives the folder to its owner alone. Others need the execute bit here to reach the
    // folder inside it once root's rights are gone.
    fs::permissions(folder, fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
    // Without write permission on the folder SQLite cannot create -wal or -shm files beside the
    // database, whatever the permissions of the database itself.
    fs::permissions(saved, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                               fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);

    // The lambda may run in a forked child, where a failed EXPECT would not reach the parent's
    // results, so it gathers its complaints as text.
    const std::string found = WithoutSuperuserRights([&]() -> std::string {
        std::unique_ptr<KeyValueStore> store = KeyValueStore::Open(saved / "settings.db");
        std::string wrong;
        if (store->Entries() != Entries{{"Coin", 156}, {"Level", 4}}) {
            wrong += "read " + Describe(store->Entries()) + "\n";
        }
        if (!store->File().empty()) {
            wrong += "not a store in memory\n";
        }
        if (!store->SetInt("Level", 5) || store->GetInt("Level") != 5) {
            wrong += "the session cannot go on in memory\n";
        }
        // The messages are examined inside the lambda because the parent's log does not receive
        // what a child logs.
        const std::vector<std::string> errors = log.Texts(Log::Level::Error);
        const std::string expected =
            "): the progress saved in it was read (2 settings), but nothing played from "
            "now on will be saved. To save again, let the game write to \"" +
            saved.string() + "\" and the files in it (chmod u+w \"" + saved.string() + "\" \"" +
            (saved / "settings.db").string() + "\"*) and start it again.";
        // Only the fixed parts are compared, as the reason in brackets may vary. The size is
        // tested first, so errors[0] is read only when it exists.
        if (errors.size() != 1 || errors[0].find("cannot be written (") == std::string::npos ||
            !errors[0].ends_with(expected)) {
            wrong += "said: " + (errors.empty() ? std::string("nothing") : errors[0]) + "\n";
        }
        return wrong;
    });
    // Write permission is given back so that TearDown can delete the files in this folder.
    fs::permissions(saved, fs::perms::owner_all);
    EXPECT_EQ(found, "");
    EXPECT_EQ(ReadBytes(saved / "settings.db"), before) << "the read-only file is left as it was";
    EXPECT_TRUE(MovedAsideFiles(saved).empty());
}

INSTANTIATE_TEST_SUITE_P(Stores, KeyValueStoreReadOnlyTest,
                         ::testing::Values(ReadOnlyCase{"FileAlone", false}, ReadOnlyCase{"WithItsLog", true}),
                         [](const ::testing::TestParamInfo<ReadOnlyCase>& info) { return info.param.name; });

// Values some other program left in types the store does not write read as texts, so the game can see them and
// keep them rather than overwrite them unseen.
TEST_F(KeyValueStoreFileTest, ValuesOfTypesItDoesNotWriteReadAsTexts) {
    // Opened and closed at once, just to create the entries table that the SQL below fills.
    OpenStore();
    ExecuteSql(
        StoreFile(),
        "INSERT INTO entries VALUES ('Level', 1099511627776), ('Vehicles', CAST('{\"listVehicle\":[]}' AS BLOB))");
    std::unique_ptr<KeyValueStore> store = OpenStore();
    // 1099511627776 is 2 to the power of 40, far above the int32_t limit of 2147483647. Cutting it
    // down to 32 bits would give 0, while text keeps every digit.
    EXPECT_EQ(store->Get("Level"), Value(std::string("1099511627776")));
    // The value counts as text, so GetInt returns the default it was given, 1.
    EXPECT_EQ(store->GetInt("Level", 1), 1);
    EXPECT_EQ(store->GetString("Vehicles"), "{\"listVehicle\":[]}");
    EXPECT_TRUE(log.Lines().empty());
}

// A kill between moving an unreadable store and moving its log leaves the log without its store. Left there, the
// fresh store would ignore it and then write over it.
TEST_F(KeyValueStoreFileTest, LogFilesFoundWithoutTheirStoreAreKeptAsideNotOverwritten) {
    const fs::path elsewhere = folder / "elsewhere";
    std::string log;
    {
        std::unique_ptr<KeyValueStore> writer = KeyValueStore::Open(elsewhere / "settings.db");
        ASSERT_TRUE(writer->SetInt("Level", 5));
        // Copied while the writer is open, since closing it would delete the log.
        fs::copy_file(elsewhere / "settings.db-wal", WithSuffix(StoreFile(), "-wal"));
        log = ReadBytes(WithSuffix(StoreFile(), "-wal"));
    }
    std::unique_ptr<KeyValueStore> store = OpenStore();
    EXPECT_EQ(store->File(), StoreFile());
    // Level 5 from the old log must not turn up in the fresh store.
    EXPECT_EQ(store->Entries(), Entries{});
    // The folder is searched directly because MovedAsideFiles leaves out names ending in -wal, the
    // very kind expected here.
    std::vector<fs::path> kept;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        if (entry.path().filename().string().starts_with("settings.db.corrupt-")) {
            kept.push_back(entry.path());
        }
    }
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_TRUE(kept[0].string().ends_with("-wal"));
    EXPECT_EQ(ReadBytes(kept[0]), log);
    // The local string log hides the fixture's member of the same name, hence this->log.
    ASSERT_EQ(this->log.Texts(Log::Level::Error).size(), 1u);
    EXPECT_NE(this->log.Texts(Log::Level::Error)[0].find("its log files were there without it"), std::string::npos);
}

}  // namespace
}  // namespace rw
