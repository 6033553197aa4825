#include "util/ResourcesDbSqliteManager.h"

#include "engine/Files.h"
#include "engine/Runtime.h"

bool ResourcesDbSqliteManager::openSqliteDatebase(std::string fileName) {
    return openPath(engine::files().writableDir() + fileName);
}

ResourcesDbSqliteManager::Rows ResourcesDbSqliteManager::searchData(std::string sql) {
    return searchRows(sql, searchDataCallback_2);
}

int ResourcesDbSqliteManager::searchCount(std::string sql) { return queryFirstInt(sql); }
