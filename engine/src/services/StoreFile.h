#pragma once
// What the data folder's SQLite stores (settings, outbox) share: finding, checking and moving
// aside their files.
#include <string>

struct sqlite3;

namespace engine {

bool fileExists(const std::string& path);

/// Renames an unusable store (and its write-ahead log) to the first free "<path>.corrupt-<n>";
/// returns the new name, or "" when it could not be moved.
std::string moveAside(const std::string& path);

/// Runs a statement that yields at most one text row; `row` receives it. An SQLite result code.
int queryText(sqlite3* db, const char* sql, std::string& row);

/// The whole check, indexes against their table too: a row missing from a key's index passes
/// the quick check, yet what is stored under that key cannot be read back. SQLITE_CORRUPT with
/// the finding in `why` when the check fails.
int checkIntegrity(sqlite3* db, std::string& why);

}  // namespace engine
