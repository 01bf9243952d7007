#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "platform/store/SqliteConnection.h"
#include "platform/store/SqliteStatement.h"

namespace rw {

// The player's settings and progress: 32-bit integers, floats and strings by key, each read with a default.
//
// A key holds one value of one type; setting it with another type replaces it, and a getter of another type reads
// the default (nothing is converted; Get tells the caller what is there instead). A value some other program left
// in a type the store does not keep reads as a text: a 64-bit integer as its digits, a blob as its bytes. Every
// Set and Delete is committed before it returns, and a file store keeps
// it across a kill of the process right afterwards, or a power cut where the storage honours flushes. Reads go to
// the database each time, so nothing here can drift from what is on disk.
//
// Writes that belong together (a level's reward: level, coins and key) go inside a Transaction, so that they land
// together or not at all, and no other process writes between its reads and its writes.
//
// Nothing throws. A file that holds no readable store is moved aside (kept), reported and replaced by a fresh
// store. A store that can be read but not written (a read-only folder) is read into memory, so the session starts
// from the saved progress, and the log says that nothing new will be kept and how to give the game its rights
// back; when not even that works the store lives in memory for the session, with an error in the log. A write
// that SQLite refuses (disk full, say) is logged with its key and returns false. Main thread only.
class KeyValueStore {
public:
    // std::monostate is "no value": what Get reads for a missing key, and what write observers see for a deletion.
    // Entries never holds it.
    using Value = std::variant<std::monostate, int32_t, float, std::string>;
    // Called after a write has been committed, with the key and its new value: std::monostate when the key was
    // deleted. DeleteKey of an existing key and DeleteAll (once per key it removed, in key order) report that way;
    // deleting a key that is not there reports nothing. Observers may read, write and remove observers; an observer
    // added or removed during a notification takes effect from the next write.
    using WriteObserver = std::function<void(std::string_view key, const Value& value)>;

    // Every write made while one lives lands with the others or not at all, when the outermost one ends (or
    // commits). Transactions nest: an inner one only joins the outer. Reads inside see its own writes; observers
    // hear of them once they are committed, in the order they were made. The store must outlive it.
    class [[nodiscard]] Transaction {
    public:
        explicit Transaction(KeyValueStore& store);
        // Commits, unless Commit already ran.
        ~Transaction();
        Transaction(Transaction&& other) noexcept;
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;
        Transaction& operator=(Transaction&&) = delete;

        // True when every write in it was kept; false (logged) when one failed and so none of them was. An inner
        // transaction answers for its own writes; the outer one decides.
        bool Commit();

    private:
        KeyValueStore* _store;
        // The store's failed writes when this one began, so an inner one can tell whether its own failed.
        uint64_t _failuresAtStart = 0;
    };

    // Opens the store in `file`, creating it and its folder when missing. Always returns a usable store.
    static std::unique_ptr<KeyValueStore> Open(const std::filesystem::path& file);
    // A store that forgets everything when it is destroyed; for tests and for a game that cannot keep a file.
    static std::unique_ptr<KeyValueStore> OpenInMemory();

    // The game's one live store. An in-memory store until Install gives it another.
    static KeyValueStore& Current();
    // Replaces (and closes) the live store. Installing nullptr goes back to a fresh in-memory store.
    static void Install(std::unique_ptr<KeyValueStore> store);

    // The system's preferences folder for the game (created if needed), or empty with the system's reason in
    // `why` when it gives none.
    static std::filesystem::path DefaultDataDirectory(std::string& why);
    static std::filesystem::path StoreFileIn(const std::filesystem::path& dataDir) { return dataDir / "settings.db"; }

    ~KeyValueStore();
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    int32_t GetInt(std::string_view key, int32_t defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = "") const;
    // The value under the key whatever its type; std::monostate when there is none.
    Value Get(std::string_view key) const;
    bool HasKey(std::string_view key) const;

    // Each returns false, with an error in the log, when the value was not stored; the old value then stays.
    bool SetInt(std::string_view key, int32_t value);
    // NaN has no place among settings and is refused.
    bool SetFloat(std::string_view key, float value);
    bool SetString(std::string_view key, std::string_view value);
    // Stores a value of whichever type it holds; std::monostate deletes the key. For scenario files and tools.
    bool Set(std::string_view key, const Value& value);
    // Deleting a key that is not there succeeds.
    bool DeleteKey(std::string_view key);
    bool DeleteAll();

    // Every key with its value, in key order.
    std::map<std::string, Value> Entries() const;

    // Returns a token for RemoveWriteObserver, unique within this store.
    uint64_t AddWriteObserver(WriteObserver observer);
    void RemoveWriteObserver(uint64_t token);

    // Writes the log back into the database file, so the file alone holds every entry: for the moment the app goes
    // to the background. Never waits for other processes. Writes are durable without it.
    bool Flush();

    // The file this store keeps, or empty for an in-memory store (including the fallback of a failed Open).
    const std::filesystem::path& File() const { return _file; }

private:
    KeyValueStore(SqliteConnection connection, std::filesystem::path file);
    static std::unique_ptr<KeyValueStore> InMemoryFallback(const std::filesystem::path& file, std::string_view why);

    // A store that cannot be written: what a copy of its files reads, in memory.
    static std::unique_ptr<KeyValueStore> ReadOnlyFallback(const std::filesystem::path& file, std::string_view why);

    bool PrepareStatements();
    bool IsOpen() const { return _open; }
    bool BeginTransaction();
    bool EndTransaction();
    bool RunControl(SqliteStatement& statement, std::string_view action);
    Value Read(std::string_view key) const;
    bool ReadAll(std::map<std::string, Value>& entries) const;
    bool Write(std::string_view key, const Value& value);
    void Notify(std::string_view key, const Value& value);
    // Logs "cannot ACTION SUBJECT: WHY" naming the store; the subject is a quoted key or a description.
    void ReportFailure(std::string_view action, std::string_view subject, std::string_view why) const;

    // Declared before the statements, so it is closed after they have been finalised.
    SqliteConnection _connection;
    std::filesystem::path _file;
    // Reused for every call; mutable because reading steps a statement without changing the store.
    mutable SqliteStatement _select;
    mutable SqliteStatement _selectAll;
    SqliteStatement _upsert;
    SqliteStatement _delete;
    SqliteStatement _deleteAll;
    SqliteStatement _begin;
    SqliteStatement _commit;
    SqliteStatement _rollback;
    bool _open = false;  // every statement prepared
    int32_t _transactionDepth = 0;
    // The outermost transaction could not begin: its writes are refused rather than made one by one.
    bool _transactionBroken = false;
    // Counts every write that failed, so a transaction knows whether anything in it did.
    uint64_t _failedWrites = 0;
    // _failedWrites when the outermost transaction began.
    uint64_t _transactionStartFailures = 0;
    // Inside a transaction: the writes to tell the observers of once it is committed.
    std::vector<std::pair<std::string, Value>> _pendingNotifications;
    std::vector<std::pair<uint64_t, WriteObserver>> _observers;
    uint64_t _nextObserverToken = 1;
};

}  // namespace rw
