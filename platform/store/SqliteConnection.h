#pragma once

#include <memory>
#include <string>

struct sqlite3;

namespace rw {

struct SqliteClose {
    void operator()(sqlite3* database) const;
};

// An open SQLite database, closed with its owner. Every statement on it must be finalised first, or SQLite keeps
// the connection (and its write-ahead log) open behind our back.
using SqliteConnection = std::unique_ptr<sqlite3, SqliteClose>;

// SQLite's message for the last failure on the connection; usable on a null connection too.
std::string SqliteMessage(sqlite3* database);

}  // namespace rw
