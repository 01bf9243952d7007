/*
 * Closes a database connection for its owner and words its last error, taking null as out of
 * memory.
 */
#include "platform/store/SqliteConnection.h"

#include <sqlite3.h>

namespace rw {

void SqliteClose::operator()(sqlite3* database) const {
    sqlite3_close(database);
}

std::string SqliteMessage(sqlite3* database) {
    if (database == nullptr) {
        return sqlite3_errstr(SQLITE_NOMEM);
    }
    return sqlite3_errmsg(database);
}

}  // namespace rw
