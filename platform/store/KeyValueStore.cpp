/*
 * Keeps typed values by string key in an SQLite table, using statements prepared once per store
 * and reused. Opening falls through a ladder: the file itself, a fresh file once an unreadable one
 * is moved aside, a copy of an unwritable one loaded into memory, and last an empty store in
 * memory. Reads go through Read or ReadAll, while sets meet in Write. A change that succeeded goes
 * to Notify, which calls the observers at once or queues the news until the outermost transaction
 * commits. Refused writes raise _failedWrites, and a transaction compares that count with its
 * starting value to choose between commit and rollback.
 */
#include "platform/store/KeyValueStore.h"

#include <SDL.h>
#include <sqlite3.h>

#include <cmath>
#include <limits>
#include <type_traits>
#include <utility>

#include "platform/core/Log.h"
#include "platform/store/StoreDatabase.h"

namespace rw {

namespace {

// A static inside the function is built on first use, so the slot is there even for a caller
// running during static initialisation.
std::unique_ptr<KeyValueStore>& CurrentSlot() {
    static std::unique_ptr<KeyValueStore> current;
    return current;
}

std::string Quoted(const std::filesystem::path& path) {
    return "\"" + path.string() + "\"";
}

std::string QuotedKey(std::string_view key) {
    return "\"" + std::string(key) + "\"";
}

// A row written by something other than this class (a tool, an older build) may hold a type we do not keep: a
// 64-bit integer reads as its digits and a blob as its bytes, so what it held is never silently lost; the reader
// decides what to make of a text where it expected a number.
KeyValueStore::Value ColumnValue(const SqliteStatement& statement, int column) {
    switch (statement.ColumnType(column)) {
        case SQLITE_INTEGER: {
            const int64_t value = statement.ColumnInt64(column);
            // 2147483647 still fits and stays an integer; 2147483648 becomes the text
            // "2147483648", for which GetInt returns its default.
            if (value >= std::numeric_limits<int32_t>::min() && value <= std::numeric_limits<int32_t>::max()) {
                return static_cast<int32_t>(value);
            }
            return std::to_string(value);
        }
        case SQLITE_FLOAT:
            return static_cast<float>(statement.ColumnDouble(column));
        case SQLITE_TEXT:
        case SQLITE_BLOB:
            return statement.ColumnText(column);
        default:
            // A NULL column reads as no value, exactly like a missing key, so HasKey denies it and
            // ReadAll leaves it out.
            return {};
    }
}

// Returns an SQLite code, so Write can chain it with its other steps. A monostate binds nothing
// and gives SQLITE_MISUSE; Set turns that case into a deletion before it can come here.
int BindValue(SqliteStatement& statement, int index, const KeyValueStore::Value& value) {
    return std::visit(
        [&](const auto& held) -> int {
            using Held = std::decay_t<decltype(held)>;
            if constexpr (std::is_same_v<Held, int32_t>) {
                return statement.BindInt64(index, held);
            } else if constexpr (std::is_same_v<Held, float>) {
                return statement.BindDouble(index, held);
            } else if constexpr (std::is_same_v<Held, std::string>) {
                return statement.BindText(index, held);
            } else {
                return SQLITE_MISUSE;
            }
        },
        value);
}

}  // namespace

// Takes ownership of the connection but prepares nothing: the store counts as closed until
// PrepareStatements succeeds. An empty file path marks a store in memory.
KeyValueStore::KeyValueStore(SqliteConnection connection, std::filesystem::path file)
    : _connection(std::move(connection)), _file(std::move(file)) {}

KeyValueStore::~KeyValueStore() = default;

std::unique_ptr<KeyValueStore> KeyValueStore::Open(const std::filesystem::path& file) {
    // This comes before OpenFile, which creates a missing file: logs left from another database
    // must not lie beside a new one of the same name.
    if (StoreDatabase::HasOrphanJournals(file)) {
        std::string moveError;
        const std::filesystem::path moved = StoreDatabase::MoveAside(file, moveError);
        // MoveAside can return a path and still set an error, when only part of the set was moved.
        // Either sign of failure stops here, since a leftover log would sit beside the fresh
        // store.
        if (moved.empty() || !moveError.empty()) {
            return InMemoryFallback(
                file, "its log files are there without it and could not be moved aside (" + moveError + ")");
        }
        Log::Error("Settings store " + Quoted(file) +
                   ": its log files were there without it (a move cut short); they were kept beside " + Quoted(moved) +
                   " and a fresh store takes its place");
    }
    StoreDatabase::Opened opened = StoreDatabase::OpenFile(file);
    std::string keptAs;  // where an unreadable file went, for the report
    if (opened.verdict == StoreDatabase::Verdict::Unreadable) {
        std::string moveError;
        const std::filesystem::path moved = StoreDatabase::MoveAside(file, moveError);
        if (moved.empty()) {
            return InMemoryFallback(file,
                                    "it could not be read (" + opened.reason + ") nor moved aside (" + moveError + ")");
        }
        if (!moveError.empty()) {
            return InMemoryFallback(file, "it could not be read (" + opened.reason + "); it was moved to " +
                                              Quoted(moved) + " but its journal was not (" + moveError + ")");
        }
        keptAs = "it could not be read (" + opened.reason + ") and was kept as " + Quoted(moved);
        // The second attempt finds the name free. Its verdict passes through the same checks
        // below, with keptAs now telling them that the old file was set aside.
        opened = StoreDatabase::OpenFile(file);
    }
    const std::string before = keptAs.empty() ? std::string("it") : keptAs + ", but a fresh store";
    std::error_code existsError;
    // Only an original file is worth copying: once keptAs is set, whatever lies at this path is
    // new and holds no progress. The error code overload keeps the file check from throwing; on an
    // error it answers false and the store falls back to memory.
    if (opened.verdict == StoreDatabase::Verdict::Unavailable && keptAs.empty() &&
        std::filesystem::is_regular_file(file, existsError)) {
        return ReadOnlyFallback(file, opened.reason);
    }
    if (opened.verdict != StoreDatabase::Verdict::Ready) {
        return InMemoryFallback(file, before + " could not be opened (" + opened.reason + ")");
    }
    std::unique_ptr<KeyValueStore> store(new KeyValueStore(std::move(opened.connection), file));
    if (!store->PrepareStatements()) {
        return InMemoryFallback(file,
                                before + " could not be prepared (" + SqliteMessage(store->_connection.get()) + ")");
    }
    // Logged only once the fresh store works. The fallbacks above carry the same text in their own
    // message, so an earlier report would appear twice.
    if (!keptAs.empty()) {
        Log::Error("Settings store " + Quoted(file) + ": " + keptAs + "; a fresh store took its place");
    }
    return store;
}

std::unique_ptr<KeyValueStore> KeyValueStore::OpenInMemory() {
    StoreDatabase::Opened opened = StoreDatabase::OpenInMemory();
    // Only the connection is moved out of the result; its verdict and reason are still read below.
    // The store is returned even when closed, so callers never have to test for null.
    std::unique_ptr<KeyValueStore> store(new KeyValueStore(std::move(opened.connection), {}));
    // Without memory for SQLite the store stays closed: reads give their defaults and writes fail, logged.
    if (opened.verdict != StoreDatabase::Verdict::Ready) {
        Log::Error("Settings store in memory could not be opened (" + opened.reason + "); no setting will be kept");
    } else if (!store->PrepareStatements()) {
        Log::Error("Settings store in memory could not be prepared (" + SqliteMessage(store->_connection.get()) +
                   "); no setting will be kept");
    }
    return store;
}

// The returned store has an empty File(), which is how a caller can tell that the requested file
// is not in use.
std::unique_ptr<KeyValueStore> KeyValueStore::InMemoryFallback(const std::filesystem::path& file,
                                                               std::string_view why) {
    Log::Error("Settings store " + Quoted(file) + ": " + std::string(why) +
               "; settings are kept in memory until the game closes");
    return OpenInMemory();
}

// Loads the saved entries through a temporary copy and replays them into a store in memory. The
// original file is not written, and the result no longer refers to it.
std::unique_ptr<KeyValueStore> KeyValueStore::ReadOnlyFallback(const std::filesystem::path& file,
                                                               std::string_view why) {
    std::string copyError;
    StoreDatabase::Copy copy = StoreDatabase::OpenCopy(file, copyError);
    if (copy.opened.verdict != StoreDatabase::Verdict::Ready) {
        StoreDatabase::RemoveCopy(copy);
        // An empty copyError means the copy was made but did not open, so the reason comes from
        // the opening instead.
        return InMemoryFallback(file, "it could not be opened (" + std::string(why) + ") nor could a copy be read (" +
                                          (copyError.empty() ? copy.opened.reason : copyError) + ")");
    }
    std::map<std::string, Value> saved;
    {
        // The inner scope destroys the reader, and with it the connection to the copy, before
        // RemoveCopy deletes the files. Files still open cannot be deleted on some systems.
        std::unique_ptr<KeyValueStore> reader(new KeyValueStore(std::move(copy.opened.connection), {}));
        if (reader->PrepareStatements()) {
            reader->ReadAll(saved);
        }
    }
    StoreDatabase::RemoveCopy(copy);
    std::unique_ptr<KeyValueStore> store = OpenInMemory();
    // No observer can be registered yet, so these writes announce nothing. ReadAll leaves out
    // monostate, so each value can be bound.
    for (const auto& [key, value] : saved) {
        store->Write(key, value);
    }
    // A bare name such as "settings.db" has no parent path; "." gives the advice in the message a
    // folder to name.
    const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
    Log::Error("Settings store " + Quoted(file) + " cannot be written (" + std::string(why) +
               "): the progress saved in it was read (" + std::to_string(saved.size()) +
               " settings), but nothing played from now on will be saved. To save again, let the game write to " +
               Quoted(folder) + " and the files in it (chmod u+w " + Quoted(folder) + " " + Quoted(file) + "*) " +
               "and start it again.");
    return store;
}

// The reference is good until the next Install, which destroys the store behind it, so callers
// should ask again rather than keep it.
KeyValueStore& KeyValueStore::Current() {
    std::unique_ptr<KeyValueStore>& current = CurrentSlot();
    if (current == nullptr) {
        current = OpenInMemory();
    }
    return *current;
}

void KeyValueStore::Install(std::unique_ptr<KeyValueStore> store) {
    // The old store goes together with its observers; whoever listened must register again on the
    // new one. A null leaves the slot empty, and the next Current call fills it.
    CurrentSlot() = std::move(store);
}

std::filesystem::path KeyValueStore::DefaultDataDirectory(std::string& why) {
    char* raw = SDL_GetPrefPath("Roadwright", "Roadwright");
    if (raw == nullptr) {
        why = SDL_GetError();
        return {};
    }
    // The path takes its own copy of the text, so SDL's buffer can be freed right after. That
    // buffer belongs to SDL's allocator and needs SDL_free.
    std::filesystem::path folder(raw);
    SDL_free(raw);
    // SDL ends the folder with a separator; without it the path compares and prints like any other folder.
    if (!folder.has_filename()) {
        // For "data/Roadwright/" the file name is empty, and parent_path gives "data/Roadwright".
        folder = folder.parent_path();
    }
    return folder;
}

bool KeyValueStore::PrepareStatements() {
    if (_connection == nullptr) {
        return false;
    }
    sqlite3* database = _connection.get();
    // The chain stops at the first statement that fails, so the connection's last error still
    // describes that one when the caller logs it. The upsert covers new and existing keys in one
    // step and replaces the old type along with the old value.
    const bool prepared = _select.Prepare(database, "SELECT value FROM entries WHERE key = ?1") == SQLITE_OK &&
                          _selectAll.Prepare(database, "SELECT key, value FROM entries ORDER BY key") == SQLITE_OK &&
                          _upsert.Prepare(database,
                                          "INSERT INTO entries (key, value) VALUES (?1, ?2) "
                                          "ON CONFLICT (key) DO UPDATE SET value = excluded.value") == SQLITE_OK &&
                          _delete.Prepare(database, "DELETE FROM entries WHERE key = ?1") == SQLITE_OK &&
                          _deleteAll.Prepare(database, "DELETE FROM entries") == SQLITE_OK &&
                          // Immediate: the write lock is taken before the first read, so another process cannot
                          // write between a transaction's read of a value and its write of the new one.
                          _begin.Prepare(database, "BEGIN IMMEDIATE") == SQLITE_OK &&
                          _commit.Prepare(database, "COMMIT") == SQLITE_OK &&
                          _rollback.Prepare(database, "ROLLBACK") == SQLITE_OK;
    // One flag covers all the statements: a partly prepared store stays closed, and no method
    // steps a statement that was never prepared.
    _open = prepared;
    return prepared;
}

void KeyValueStore::ReportFailure(std::string_view action, std::string_view subject, std::string_view why) const {
    const std::string store =
        _file.empty() ? std::string("Settings store in memory") : "Settings store " + Quoted(_file);
    Log::Error(store + ": cannot " + std::string(action) + " " + std::string(subject) + ": " + std::string(why));
}

// A missing key and a failed read both give monostate, so the getters fall back to their default
// in either case; only the failure is logged.
KeyValueStore::Value KeyValueStore::Read(std::string_view key) const {
    if (!IsOpen()) {
        return {};
    }
    // The guard resets the shared statement on every way out. SQLite refuses to bind to a
    // statement that is still in the middle of its rows, so the next call depends on it.
    SqliteStatement::Use use(_select);
    int code = _select.BindText(1, key);
    if (code == SQLITE_OK) {
        code = _select.Step();
    }
    if (code == SQLITE_ROW) {
        // The result is built before the guard resets the statement, after which the row can no
        // longer be read.
        return ColumnValue(_select, 0);
    }
    if (code != SQLITE_DONE) {
        ReportFailure("read", QuotedKey(key), SqliteMessage(_connection.get()));
    }
    return {};
}

// A closed store counts as empty and returns true. On false, `entries` may already hold the rows
// read before the failure.
bool KeyValueStore::ReadAll(std::map<std::string, Value>& entries) const {
    if (!IsOpen()) {
        return true;
    }
    SqliteStatement::Use use(_selectAll);
    int code = SQLITE_OK;
    while ((code = _selectAll.Step()) == SQLITE_ROW) {
        Value value = ColumnValue(_selectAll, 1);
        if (!std::holds_alternative<std::monostate>(value)) {
            entries.emplace(_selectAll.ColumnText(0), std::move(value));
        }
    }
    // The loop ends on an error as well as on the last row; only SQLITE_DONE means that every row
    // was seen.
    if (code != SQLITE_DONE) {
        ReportFailure("read", "the entries", SqliteMessage(_connection.get()));
        return false;
    }
    return true;
}

int32_t KeyValueStore::GetInt(std::string_view key, int32_t defaultValue) const {
    const Value value = Read(key);
    // No conversion takes place: a key holding the float 3.0 gives the default here, not 3.
    const int32_t* held = std::get_if<int32_t>(&value);
    return held != nullptr ? *held : defaultValue;
}

float KeyValueStore::GetFloat(std::string_view key, float defaultValue) const {
    const Value value = Read(key);
    const float* held = std::get_if<float>(&value);
    return held != nullptr ? *held : defaultValue;
}

std::string KeyValueStore::GetString(std::string_view key, std::string_view defaultValue) const {
    // Not const, unlike in the other getters, so the string can be moved out instead of copied.
    Value value = Read(key);
    std::string* held = std::get_if<std::string>(&value);
    return held != nullptr ? std::move(*held) : std::string(defaultValue);
}

KeyValueStore::Value KeyValueStore::Get(std::string_view key) const {
    return Read(key);
}

// A read that fails also answers false, after logging.
bool KeyValueStore::HasKey(std::string_view key) const {
    return !std::holds_alternative<std::monostate>(Read(key));
}

bool KeyValueStore::SetInt(std::string_view key, int32_t value) {
    return Write(key, value);
}

bool KeyValueStore::SetFloat(std::string_view key, float value) {
    return Write(key, value);
}

bool KeyValueStore::SetString(std::string_view key, std::string_view value) {
    // The explicit string is needed: a string_view does not convert to Value by itself.
    return Write(key, std::string(value));
}

bool KeyValueStore::Set(std::string_view key, const Value& value) {
    if (std::holds_alternative<std::monostate>(value)) {
        return DeleteKey(key);
    }
    return Write(key, value);
}

// Each refusal raises _failedWrites before returning false. That count is all EndTransaction looks
// at, so a new failure path that skipped it would let the rest of a transaction commit without
// this write.
bool KeyValueStore::Write(std::string_view key, const Value& value) {
    const float* number = std::get_if<float>(&value);
    if (number != nullptr && std::isnan(*number)) {
        // SQLite would store NaN as NULL, which is no value at all.
        ReportFailure("save", QuotedKey(key), "NaN is not a number the store keeps");
        ++_failedWrites;
        return false;
    }
    if (!IsOpen()) {
        ReportFailure("save", QuotedKey(key), "the store is not open");
        ++_failedWrites;
        return false;
    }
    // With no transaction open, SQLite would commit this write on its own and break the
    // all-or-nothing promise.
    if (_transactionBroken) {
        ReportFailure("save", QuotedKey(key), "the transaction it belongs to could not begin");
        ++_failedWrites;
        return false;
    }
    {
        SqliteStatement::Use use(_upsert);
        int code = _upsert.BindText(1, key);
        if (code == SQLITE_OK) {
            code = BindValue(_upsert, 2, value);
        }
        if (code == SQLITE_OK) {
            code = _upsert.Step();
        }
        if (code != SQLITE_DONE) {
            ReportFailure("save", QuotedKey(key), SqliteMessage(_connection.get()));
            ++_failedWrites;
            return false;
        }
    }
    // Only now, with the statement reset, may an observer write again.
    Notify(key, value);
    return true;
}

bool KeyValueStore::DeleteKey(std::string_view key) {
    if (!IsOpen() || _transactionBroken) {
        ReportFailure("delete", QuotedKey(key),
                      IsOpen() ? "the transaction it belongs to could not begin" : "the store is not open");
        ++_failedWrites;
        return false;
    }
    bool removed = false;
    {
        SqliteStatement::Use use(_delete);
        int code = _delete.BindText(1, key);
        if (code == SQLITE_OK) {
            code = _delete.Step();
        }
        if (code != SQLITE_DONE) {
            ReportFailure("delete", QuotedKey(key), SqliteMessage(_connection.get()));
            ++_failedWrites;
            return false;
        }
        // sqlite3_changes tells about the latest completed statement on the connection, so it is
        // read before anything else runs. Zero means the key was not there, which still succeeds
        // but tells no observer.
        removed = sqlite3_changes(_connection.get()) > 0;
    }
    if (removed) {
        Notify(key, Value{});
    }
    return true;
}

bool KeyValueStore::DeleteAll() {
    if (!IsOpen() || _transactionBroken) {
        ReportFailure("delete", "every entry",
                      IsOpen() ? "the transaction it belongs to could not begin" : "the store is not open");
        ++_failedWrites;
        return false;
    }
    std::map<std::string, Value> removed;
    // The keys are gathered before the delete, because afterwards nothing could tell the observers
    // what was removed. If they cannot be read, nothing is deleted.
    if (!ReadAll(removed)) {
        ++_failedWrites;
        return false;
    }
    {
        SqliteStatement::Use use(_deleteAll);
        if (_deleteAll.Step() != SQLITE_DONE) {
            ReportFailure("delete", "every entry", SqliteMessage(_connection.get()));
            ++_failedWrites;
            return false;
        }
    }
    // Walks the local map, so an observer that writes to the store here does not disturb the loop.
    for (const auto& [key, value] : removed) {
        Notify(key, Value{});
    }
    return true;
}

std::map<std::string, KeyValueStore::Value> KeyValueStore::Entries() const {
    std::map<std::string, Value> entries;
    // The result is not checked: a failure has been logged by now, and the rows read up to it are
    // returned.
    ReadAll(entries);
    return entries;
}

uint64_t KeyValueStore::AddWriteObserver(WriteObserver observer) {
    // Tokens only count up, so one that was removed is not handed out again and a late second
    // removal cannot hit another observer.
    const uint64_t token = _nextObserverToken++;
    _observers.emplace_back(token, std::move(observer));
    return token;
}

void KeyValueStore::RemoveWriteObserver(uint64_t token) {
    std::erase_if(_observers, [token](const auto& entry) { return entry.first == token; });
}

void KeyValueStore::Notify(std::string_view key, const Value& value) {
    // This also applies inside a transaction: a change made while nobody listens is not queued, so
    // an observer added later in the same transaction does not hear of it.
    if (_observers.empty()) {
        return;
    }
    // Held back because the change may yet be rolled back. The key is copied into the queue, since
    // the caller's view need not last until the commit.
    if (_transactionDepth > 0) {
        _pendingNotifications.emplace_back(key, value);
        return;
    }
    // A copy, so an observer may add or remove observers (itself included) while we walk the list.
    const std::vector<std::pair<uint64_t, WriteObserver>> observers = _observers;
    for (const auto& [token, observer] : observers) {
        observer(key, value);
    }
}

// A transaction that cannot begin is not reported here; the store remembers it, refuses the writes
// inside, and the outermost Commit returns false.
KeyValueStore::Transaction::Transaction(KeyValueStore& store) : _store(&store), _failuresAtStart(store._failedWrites) {
    store.BeginTransaction();
}

KeyValueStore::Transaction::Transaction(Transaction&& other) noexcept
    : _store(other._store), _failuresAtStart(other._failuresAtStart) {
    // The source's destructor then finds no store and ends nothing, so the depth goes down once
    // for each time it went up.
    other._store = nullptr;
}

KeyValueStore::Transaction::~Transaction() {
    Commit();
}

bool KeyValueStore::Transaction::Commit() {
    if (_store == nullptr) {
        return true;
    }
    // Cleared first, so that a second Commit or the destructor does nothing and returns true.
    KeyValueStore& store = *std::exchange(_store, nullptr);
    // Compared before EndTransaction, which raises the count itself on failure and may run
    // observers whose own writes fail.
    const bool ownWritesKept = store._failedWrites == _failuresAtStart;
    // EndTransaction stands on the left so that it runs even when a write failed; swapped, the
    // short circuit would leave the depth raised and the transaction open.
    return store.EndTransaction() && ownWritesKept;
}

bool KeyValueStore::RunControl(SqliteStatement& statement, std::string_view action) {
    SqliteStatement::Use use(statement);
    if (statement.Step() != SQLITE_DONE) {
        ReportFailure(action, "a transaction", SqliteMessage(_connection.get()));
        return false;
    }
    return true;
}

bool KeyValueStore::BeginTransaction() {
    // Only the step from 0 to 1 runs BEGIN; an inner one going from 1 to 2 just joins. The depth
    // rises even when BEGIN fails, because EndTransaction lowers it regardless.
    if (_transactionDepth++ > 0) {
        return !_transactionBroken;
    }
    _transactionStartFailures = _failedWrites;
    // The open check comes first, so the begin statement of a closed store is not stepped.
    _transactionBroken = !IsOpen() || !RunControl(_begin, "begin");
    return !_transactionBroken;
}

bool KeyValueStore::EndTransaction() {
    // An inner end decides nothing. Its failed writes stay in the count, where the outermost end
    // finds them.
    if (--_transactionDepth > 0) {
        return true;
    }
    bool kept = false;
    if (_transactionBroken) {
        // BEGIN never took effect, so there is nothing to roll back; clearing the flag lets later
        // writes through again. In the next branch, a count of 3 at the start and 4 now means one
        // write failed, and all of them go.
        _transactionBroken = false;
    } else if (_failedWrites != _transactionStartFailures) {
        // Half a reward is worse than none: what did get written goes too. SQLite may have rolled back already.
        if (!sqlite3_get_autocommit(_connection.get())) {
            // SQLite turns autocommit back on when a transaction is over, so the check above
            // avoids a ROLLBACK with nothing to undo, which would log a false error.
            RunControl(_rollback, "roll back");
        }
    } else if (RunControl(_commit, "commit")) {
        kept = true;
    } else if (!sqlite3_get_autocommit(_connection.get())) {
        // A refused COMMIT, for instance on a busy database, can leave the transaction open;
        // without this the next BEGIN would fail.
        RunControl(_rollback, "roll back");
    }
    // The queue is emptied before any observer runs, since one may start a transaction that fills
    // it anew. On failure the taken list is simply dropped, and no observer hears of undone
    // writes.
    std::vector<std::pair<std::string, Value>> committed = std::exchange(_pendingNotifications, {});
    if (!kept) {
        ++_failedWrites;
        return false;
    }
    // The depth is 0 by now, so Notify calls the observers directly instead of queueing again.
    for (const auto& [key, value] : committed) {
        Notify(key, value);
    }
    return true;
}

bool KeyValueStore::Flush() {
    // A store with no file or no open connection has nothing to write back, which counts as
    // success.
    if (_file.empty() || !IsOpen()) {
        return true;
    }
    // Passive: copies what it can without waiting for a reader in another process; the app may have only moments.
    const int code = sqlite3_wal_checkpoint_v2(_connection.get(), nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    // SQLite refuses a checkpoint with SQLITE_LOCKED while this connection has a transaction open,
    // so call this outside one.
    if (code != SQLITE_OK) {
        Log::Error("Settings store " + Quoted(_file) +
                   ": cannot write its log back into the file: " + SqliteMessage(_connection.get()));
        return false;
    }
    return true;
}

}  // namespace rw
