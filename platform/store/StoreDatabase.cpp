#include "platform/store/StoreDatabase.h"

#include <sqlite3.h>

#include <stdlib.h>

#include <array>
#include <ctime>
#include <string_view>
#include <system_error>
#include <utility>

#include "platform/core/Log.h"
#include "platform/store/SqliteStatement.h"

namespace rw {

namespace {

// Long enough to ride out another process's commit (a tool reading the file), short enough not to stall a frame
// for long when the file is held by a second copy of the game.
constexpr int BUSY_TIMEOUT_MILLISECONDS = 1000;

constexpr const char* CREATE_TABLE_SQL =
    "CREATE TABLE IF NOT EXISTS entries (key TEXT PRIMARY KEY NOT NULL, value NOT NULL)";
// How the table reads back through table_info: column names with their declared types, in order.
constexpr std::string_view TABLE_COLUMNS = "key TEXT, value";

constexpr std::array<std::string_view, 3> JOURNAL_SUFFIXES = {"-wal", "-shm", "-journal"};

StoreDatabase::Opened Outcome(StoreDatabase::Verdict verdict, std::string reason) {
    StoreDatabase::Opened opened;
    opened.verdict = verdict;
    opened.reason = std::move(reason);
    return opened;
}

// Only a file whose bytes SQLite rejects is unreadable; every other failure (locks, permissions, I/O) says nothing
// about the file's contents, and a file we cannot judge is never moved.
StoreDatabase::Opened SqliteFailure(sqlite3* database, int code) {
    const int primary = code & 0xff;
    const bool unreadable = primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
    return Outcome(unreadable ? StoreDatabase::Verdict::Unreadable : StoreDatabase::Verdict::Unavailable,
                   SqliteMessage(database));
}

int Execute(sqlite3* database, const char* sql) {
    return sqlite3_exec(database, sql, nullptr, nullptr, nullptr);
}

// Reads every page the file claims to have, so a truncated or scribbled-over file is caught here and not on some
// later read in the middle of a level.
StoreDatabase::Opened CheckIntegrity(sqlite3* database) {
    SqliteStatement check;
    int code = check.Prepare(database, "PRAGMA quick_check(1)");
    if (code != SQLITE_OK) {
        return SqliteFailure(database, code);
    }
    SqliteStatement::Use use(check);
    code = check.Step();
    if (code != SQLITE_ROW) {
        return SqliteFailure(database, code);
    }
    const std::string verdict = check.ColumnText(0);
    if (verdict != "ok") {
        return Outcome(StoreDatabase::Verdict::Unreadable, "integrity check: " + verdict);
    }
    return Outcome(StoreDatabase::Verdict::Ready, {});
}

StoreDatabase::Opened CheckTable(sqlite3* database) {
    SqliteStatement columns;
    int code = columns.Prepare(database, "SELECT name, type, pk FROM pragma_table_info('entries') ORDER BY cid");
    if (code != SQLITE_OK) {
        return SqliteFailure(database, code);
    }
    std::string shape;
    bool keyIsPrimary = false;
    {
        SqliteStatement::Use use(columns);
        while ((code = columns.Step()) == SQLITE_ROW) {
            const std::string name = columns.ColumnText(0);
            const std::string type = columns.ColumnText(1);
            shape += (shape.empty() ? "" : ", ") + name + (type.empty() ? "" : " " + type);
            keyIsPrimary = keyIsPrimary || (name == "key" && columns.ColumnInt64(2) == 1);
        }
        if (code != SQLITE_DONE) {
            return SqliteFailure(database, code);
        }
    }
    if (!shape.empty()) {
        if (shape != TABLE_COLUMNS || !keyIsPrimary) {
            return Outcome(StoreDatabase::Verdict::Unreadable, "its entries table has the columns (" + shape +
                                                                   ") instead of (key TEXT PRIMARY KEY, value)");
        }
        return Outcome(StoreDatabase::Verdict::Ready, {});
    }

    // No table of ours: a new file gets one, but a database of some other program is not ours to add to.
    SqliteStatement tables;
    code = tables.Prepare(database, "SELECT count(*) FROM sqlite_master WHERE type = 'table'");
    if (code != SQLITE_OK) {
        return SqliteFailure(database, code);
    }
    SqliteStatement::Use use(tables);
    code = tables.Step();
    if (code != SQLITE_ROW) {
        return SqliteFailure(database, code);
    }
    if (tables.ColumnInt64(0) > 0) {
        return Outcome(StoreDatabase::Verdict::Unreadable, "it holds other tables but no entries table");
    }
    return Outcome(StoreDatabase::Verdict::Ready, {});
}

StoreDatabase::Opened SetUp(const std::filesystem::path& file, SqliteConnection connection) {
    sqlite3* database = connection.get();
    sqlite3_db_config(database, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);

    SqliteStatement journal;
    int code = journal.Prepare(database, "PRAGMA journal_mode = WAL");
    if (code != SQLITE_OK) {
        return SqliteFailure(database, code);
    }
    {
        SqliteStatement::Use use(journal);
        code = journal.Step();
        if (code != SQLITE_ROW) {
            return SqliteFailure(database, code);
        }
        const std::string mode = journal.ColumnText(0);
        if (mode != "wal") {
            // Still safe with full synchronisation, only slower; some file systems cannot share memory maps.
            Log::Warning("Settings store \"" + file.string() + "\" runs in journal mode \"" + mode +
                         "\" because write-ahead logging is not available there");
        }
    }
    // FULL syncs the log on every commit, so a write that has returned survives a power cut as well as a kill.
    code = Execute(database, "PRAGMA synchronous = FULL");
    if (code == SQLITE_OK) {
        code = Execute(database, CREATE_TABLE_SQL);
    }
    if (code != SQLITE_OK) {
        return SqliteFailure(database, code);
    }
    StoreDatabase::Opened opened;
    opened.connection = std::move(connection);
    opened.verdict = StoreDatabase::Verdict::Ready;
    return opened;
}

std::string TimeStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    std::array<char, 32> text{};
    const size_t size = std::strftime(text.data(), text.size(), "%Y%m%d-%H%M%S", &local);
    return std::string(text.data(), size);
}

bool Exists(const std::filesystem::path& path) {
    std::error_code error;
    // symlink_status, so that even a dangling link counts as a taken name.
    return std::filesystem::exists(std::filesystem::symlink_status(path, error));
}

std::filesystem::path WithSuffix(const std::filesystem::path& file, std::string_view suffix) {
    std::filesystem::path result = file;
    result += suffix;
    return result;
}

}  // namespace

StoreDatabase::Opened StoreDatabase::OpenFile(const std::filesystem::path& file) {
    std::error_code folderError;
    if (file.has_parent_path()) {
        std::filesystem::create_directories(file.parent_path(), folderError);
    }
    if (folderError) {
        return Outcome(Verdict::Unavailable, "cannot create its folder: " + folderError.message());
    }

    sqlite3* raw = nullptr;
    const int openCode = sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    SqliteConnection connection(raw);
    if (openCode != SQLITE_OK) {
        return SqliteFailure(raw, openCode);
    }
    sqlite3_extended_result_codes(raw, 1);
    sqlite3_busy_timeout(raw, BUSY_TIMEOUT_MILLISECONDS);
    // Until the file has passed its checks, closing must not write the log back into it: a file we reject is
    // kept exactly as we found it.
    sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    if (sqlite3_db_readonly(raw, "main") == 1) {
        return Outcome(Verdict::Unavailable, "the file is read-only");
    }

    Opened integrity = CheckIntegrity(raw);
    if (integrity.verdict != Verdict::Ready) {
        return integrity;
    }
    Opened table = CheckTable(raw);
    if (table.verdict != Verdict::Ready) {
        return table;
    }
    return SetUp(file, std::move(connection));
}

StoreDatabase::Opened StoreDatabase::OpenInMemory() {
    sqlite3* raw = nullptr;
    const int openCode = sqlite3_open_v2(":memory:", &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    SqliteConnection connection(raw);
    if (openCode != SQLITE_OK) {
        return SqliteFailure(raw, openCode);
    }
    sqlite3_extended_result_codes(raw, 1);
    const int code = Execute(raw, CREATE_TABLE_SQL);
    if (code != SQLITE_OK) {
        return SqliteFailure(raw, code);
    }
    Opened opened;
    opened.connection = std::move(connection);
    opened.verdict = Verdict::Ready;
    return opened;
}

StoreDatabase::Copy StoreDatabase::OpenCopy(const std::filesystem::path& file, std::string& error) {
    Copy copy;
    std::error_code copyError;
    std::string pattern = (std::filesystem::temp_directory_path(copyError) / "roadwright-store-XXXXXX").string();
    if (copyError || mkdtemp(pattern.data()) == nullptr) {
        error = "no temporary folder to copy it to";
        return copy;
    }
    copy.folder = pattern;
    const std::filesystem::path target = copy.folder / file.filename();
    // The shared-memory index is left behind: SQLite rebuilds it from the log.
    for (std::string_view suffix : {std::string_view(), std::string_view("-wal")}) {
        const std::filesystem::path source = WithSuffix(file, suffix);
        if (!suffix.empty() && !Exists(source)) {
            continue;
        }
        std::filesystem::copy_file(source, WithSuffix(target, suffix), copyError);
        if (!copyError) {
            // The copy takes the original's rights, and a read-only copy could not replay its log.
            std::filesystem::permissions(WithSuffix(target, suffix),
                                         std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
                                         copyError);
        }
        if (copyError) {
            error = "cannot copy \"" + source.string() + "\": " + copyError.message();
            RemoveCopy(copy);
            return copy;
        }
    }
    copy.opened = OpenFile(target);
    return copy;
}

void StoreDatabase::RemoveCopy(Copy& copy) {
    copy.opened.connection.reset();
    if (copy.folder.empty()) {
        return;
    }
    std::error_code ignored;
    std::filesystem::remove_all(copy.folder, ignored);
    copy.folder.clear();
}

bool StoreDatabase::HasOrphanJournals(const std::filesystem::path& file) {
    if (Exists(file)) {
        return false;
    }
    for (std::string_view suffix : JOURNAL_SUFFIXES) {
        if (Exists(WithSuffix(file, suffix))) {
            return true;
        }
    }
    return false;
}

std::filesystem::path StoreDatabase::MoveAside(const std::filesystem::path& file, std::string& error) {
    const std::filesystem::path stem = WithSuffix(file, ".corrupt-" + TimeStamp());
    std::filesystem::path target;
    for (int counter = 1; counter <= 1000 && target.empty(); ++counter) {
        const std::filesystem::path candidate = counter == 1 ? stem : WithSuffix(stem, "-" + std::to_string(counter));
        bool taken = Exists(candidate);
        for (std::string_view suffix : JOURNAL_SUFFIXES) {
            taken = taken || Exists(WithSuffix(candidate, suffix));
        }
        if (!taken) {
            target = candidate;
        }
    }
    if (target.empty()) {
        error = "no free name beside it";
        return {};
    }

    std::error_code renameError;
    if (Exists(file)) {
        std::filesystem::rename(file, target, renameError);
    }
    if (renameError) {
        error = renameError.message();
        return {};
    }
    // The journals travel with the file: left behind, SQLite would apply or delete them against the fresh store.
    for (std::string_view suffix : JOURNAL_SUFFIXES) {
        const std::filesystem::path journal = WithSuffix(file, suffix);
        if (!Exists(journal)) {
            continue;
        }
        std::filesystem::rename(journal, WithSuffix(target, suffix), renameError);
        if (renameError) {
            error = "cannot move \"" + journal.string() + "\": " + renameError.message();
        }
    }
    return target;
}

}  // namespace rw
