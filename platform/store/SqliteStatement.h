#pragma once

#include <cstdint>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace rw {

// One prepared SQLite statement, finalised with its owner. Prepared once and reused: each use binds, steps and
// then resets through a Use, so no statement keeps a read or write transaction open past the call that ran it.
// The database must outlive the statement.
class SqliteStatement {
public:
    // Resets the statement and clears its bindings when it ends, whichever way the caller returns.
    class Use {
    public:
        explicit Use(SqliteStatement& statement) : _statement(statement) {}
        ~Use();
        Use(const Use&) = delete;
        Use& operator=(const Use&) = delete;

    private:
        SqliteStatement& _statement;
    };

    SqliteStatement() = default;
    ~SqliteStatement();
    SqliteStatement(SqliteStatement&& other) noexcept;
    SqliteStatement& operator=(SqliteStatement&& other) noexcept;
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    // Returns SQLite's result code; on failure the statement stays empty and the database holds the message.
    int Prepare(sqlite3* database, std::string_view sql);
    bool IsPrepared() const { return _statement != nullptr; }

    // Parameters count from 1, as in the SQL text (?1, ?2). Text is copied, so the view may die right after.
    int BindText(int index, std::string_view text);
    int BindInt64(int index, int64_t value);
    int BindDouble(int index, double value);

    // SQLITE_ROW while rows come, SQLITE_DONE at the end, any other code on failure.
    int Step();

    // Columns count from 0 and are valid after Step returned SQLITE_ROW, until the next Step or reset.
    int ColumnType(int column) const;
    int64_t ColumnInt64(int column) const;
    double ColumnDouble(int column) const;
    // Keeps embedded NUL bytes: the length comes from SQLite, not from a terminator.
    std::string ColumnText(int column) const;

private:
    void Finalize();

    sqlite3_stmt* _statement = nullptr;
};

}  // namespace rw
