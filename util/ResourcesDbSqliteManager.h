#pragma once
// A database file named by the caller in the writable directory, for free-form and count
// queries. Failure shows as false, -1 or a short row list; resultCode() holds SQLite's code.
#include <string>

#include "util/SqliteDatabase.h"

class ResourcesDbSqliteManager : public SqliteDatabase {
public:
    static constexpr RowReader searchDataCallback_2 = &SqliteDatabase::collectRow;

    /// Opens writable directory + fileName for reading and writing (created when missing).
    /// A name with a folder in it, "..", or an absolute path is refused (logged).
    bool openSqliteDatebase(std::string fileName);
    /// Runs the caller's statement; the rows delivered before any error.
    Rows searchData(std::string sql);
    /// The first row's first value of the caller's statement as an int; 0 when no row comes
    /// back, -1 on failure or when the value does not fit an int (logged).
    int searchCount(std::string sql);
};
