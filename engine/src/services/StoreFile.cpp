/*
 * Renames an unusable SQLite file out of the way and runs the one-row statements that find it
 * unusable; no state is kept between calls.
 */
#include "services/StoreFile.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <cstdio>

namespace engine {

bool fileExists(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0;
}

std::string moveAside(const std::string& path) {
    for (int n = 1; n < 1000; ++n) {
        const std::string target = path + ".corrupt-" + std::to_string(n);
        if (fileExists(target)) continue;
        if (std::rename(path.c_str(), target.c_str()) != 0) return "";
        // SQLite looks for the log under the database's name plus "-wal", so the two must be
        // renamed alike to stay a pair. A failed rename is ignored, as there may be no log.
        std::rename((path + "-wal").c_str(), (target + "-wal").c_str());
        std::remove((path + "-shm").c_str());
        return target;
    }
    return "";
}

int queryText(sqlite3* db, const char* sql, std::string& row) {
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(st);
        if (rc == SQLITE_ROW) {
            const unsigned char* text = sqlite3_column_text(st, 0);
            row = text ? reinterpret_cast<const char*>(text) : "";
            rc = SQLITE_OK;
        } else if (rc == SQLITE_DONE) {
            // No row counts as success too; `row` then keeps what the caller put in it.
            rc = SQLITE_OK;
        }
    }
    sqlite3_finalize(st);
    return rc;
}

int checkIntegrity(sqlite3* db, std::string& why) {
    std::string check;
    int rc = queryText(db, "PRAGMA integrity_check(1)", check);
    // A sound file answers with the single row "ok"; other text is the first problem found.
    if (rc == SQLITE_OK && check != "ok") {
        why = "integrity check failed: " + check;
        return SQLITE_CORRUPT;
    }
    return rc;
}

}  // namespace engine
