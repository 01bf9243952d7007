/*
 * Wraps one prepared statement as a move-only owner of its SQLite handle. A caller runs Prepare,
 * opens a Use, binds, steps and reads columns; the end of the Use makes the statement ready for
 * the next round. Result codes go back to the caller unchanged, so each bind and step has to be
 * checked there.
 */
#include "platform/store/SqliteStatement.h"

#include <sqlite3.h>

#include <utility>

namespace rw {

SqliteStatement::Use::~Use() {
    // Resetting alone keeps the bound values, so they are cleared separately. Without a prepared
    // statement there is nothing to undo.
    if (_statement._statement != nullptr) {
        sqlite3_reset(_statement._statement);
        sqlite3_clear_bindings(_statement._statement);
    }
}

SqliteStatement::~SqliteStatement() {
    Finalize();
}

SqliteStatement::SqliteStatement(SqliteStatement&& other) noexcept
    : _statement(std::exchange(other._statement, nullptr)) {}

SqliteStatement& SqliteStatement::operator=(SqliteStatement&& other) noexcept {
    // Without this test a self-move would finalise the statement and leave it empty.
    if (this != &other) {
        Finalize();
        _statement = std::exchange(other._statement, nullptr);
    }
    return *this;
}

void SqliteStatement::Finalize() {
    if (_statement != nullptr) {
        sqlite3_finalize(_statement);
        _statement = nullptr;
    }
}

int SqliteStatement::Prepare(sqlite3* database, std::string_view sql) {
    // Preparing overwrites the handle, so an earlier statement would leak if it were not finalised
    // first.
    Finalize();
    // Persistent: these statements live as long as the store, which lets SQLite keep them off its lookaside.
    return sqlite3_prepare_v3(database, sql.data(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT,
                              &_statement, nullptr);
}

int SqliteStatement::BindText(int index, std::string_view text) {
    // An empty view may carry a null pointer, which SQLite would bind as NULL rather than as empty text.
    const char* bytes = text.data() != nullptr ? text.data() : "";
    return sqlite3_bind_text64(_statement, index, bytes, text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
}

int SqliteStatement::BindInt64(int index, int64_t value) {
    return sqlite3_bind_int64(_statement, index, value);
}

int SqliteStatement::BindDouble(int index, double value) {
    return sqlite3_bind_double(_statement, index, value);
}

int SqliteStatement::Step() {
    return sqlite3_step(_statement);
}

int SqliteStatement::ColumnType(int column) const {
    return sqlite3_column_type(_statement, column);
}

int64_t SqliteStatement::ColumnInt64(int column) const {
    return sqlite3_column_int64(_statement, column);
}

double SqliteStatement::ColumnDouble(int column) const {
    return sqlite3_column_double(_statement, column);
}

std::string SqliteStatement::ColumnText(int column) const {
    // Text before size: fetching the text may convert the value, and the size then counts the
    // converted UTF-8 bytes. An integer 42 gives "42" and 2.
    const unsigned char* text = sqlite3_column_text(_statement, column);
    const int size = sqlite3_column_bytes(_statement, column);
    if (text == nullptr || size <= 0) {
        return {};
    }
    return std::string(reinterpret_cast<const char*>(text), static_cast<size_t>(size));
}

}  // namespace rw
