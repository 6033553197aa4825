/*
 * Opens a database in the writable directory by plain file name and passes the caller's SQL
 * unchanged to the base class, which holds the connection and result code.
 */
#include "util/ResourcesDbSqliteManager.h"

#include <sqlite3.h>

#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Runtime.h"

bool ResourcesDbSqliteManager::openSqliteDatebase(std::string fileName) {
    // The name comes from the caller: it must not reach outside the writable folder.
    if (!engine::isPlainFileName(fileName)) {
        engine::logError("record database: \"" + fileName.substr(0, 200) +
                         "\" is not a plain file name (no folders, no \"..\"); not opened");
        // Also closes any earlier connection, so later queries fail instead of reading the
        // previous file.
        return refuse(SQLITE_CANTOPEN);
    }
    return openPath(engine::files().writableDir() + fileName);
}

ResourcesDbSqliteManager::Rows ResourcesDbSqliteManager::searchData(std::string sql) {
    return searchRows(sql, searchDataCallback_2);
}

int ResourcesDbSqliteManager::searchCount(std::string sql) { return queryFirstInt(sql); }
