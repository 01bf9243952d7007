#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "platform/store/SqliteConnection.h"

namespace rw {

// The SQLite database under a KeyValueStore: opening it, judging whether a file found on disk holds a store,
// setting up the journal and the one table, and moving unreadable files out of the way.
//
// The table is `entries (key TEXT PRIMARY KEY NOT NULL, value NOT NULL)`. The value column has no declared type,
// so SQLite keeps each value in the storage class it was written with (INTEGER, REAL or TEXT), and that class is
// the entry's type.
class StoreDatabase {
public:
    enum class Verdict : int32_t {
        Ready = 0,       // the connection is open, in write-ahead mode, with the table in place
        Unreadable = 1,  // the file is there but holds no readable store; move it aside and start afresh
        Unavailable = 2  // the file cannot be opened at all (folder unwritable, read-only, locked, ...)
    };

    struct Opened {
        SqliteConnection connection;  // set only when Ready
        Verdict verdict = Verdict::Unavailable;
        std::string reason;  // why it is not Ready, for the log
    };

    // Opens the file, creating it and its folders when missing. A file that is judged Unreadable is left byte for
    // byte as it was found, its write-ahead log included.
    static Opened OpenFile(const std::filesystem::path& file);
    static Opened OpenInMemory();

    // A database read from a copy of the file and its write-ahead log in a temporary folder of its own: a store
    // that cannot be opened where it lies (a read-only folder) can still be read whole, its log included.
    struct Copy {
        Opened opened;
        std::filesystem::path folder;  // removed by RemoveCopy
    };
    // Nothing Ready, with why in `error`, when the files cannot be copied.
    static Copy OpenCopy(const std::filesystem::path& file, std::string& error);
    // Closes the copy and removes its folder.
    static void RemoveCopy(Copy& copy);

    // Journal files beside a store file that is not there: what a kill between the renames of MoveAside leaves.
    // Opened as they are, SQLite would ignore them and a fresh store would later overwrite them.
    static bool HasOrphanJournals(const std::filesystem::path& file);

    // Renames the file (when it is there), and any journal files beside it, to `FILE.corrupt-YYYYmmdd-HHMMSS` (plus
    // `-N` when that name is taken; nothing is ever overwritten). Returns the file's new name. A non-empty `error`
    // means something could not be moved; the caller must then not start a fresh store there, or SQLite would discard
    // the old journal.
    static std::filesystem::path MoveAside(const std::filesystem::path& file, std::string& error);
};

}  // namespace rw
