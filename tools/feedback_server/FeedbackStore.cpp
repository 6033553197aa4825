/*
 * Keeps the entries in an SQLite table and lets the database decide whether a key was seen before.
 * The constructor brings the table up to its current shape; after that add and all share one
 * connection under the mutex. The insert's conflict clause relies on the unique index, so the
 * index must exist before the first add.
 */
#include "FeedbackStore.h"

#include <sqlite3.h>

#include <stdexcept>

namespace {
// Owns one prepared statement for a scope. stmt is null when preparing failed, so test it before
// use; finalizing null does nothing.
struct Statement {
    sqlite3_stmt* stmt = nullptr;
    Statement(sqlite3* db, const char* sql) {
        if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK) stmt = nullptr;
    }
    ~Statement() { sqlite3_finalize(stmt); }
    void bind(int i, const std::string& s) {
        // Parameters count from 1. SQLITE_TRANSIENT makes SQLite copy the bytes, so the string may
        // go away before the step.
        sqlite3_bind_text(stmt, i, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
    }
};

// Reads NULL as "", which turns a stored NULL key back into the empty key of an entry without one.
std::string column(sqlite3_stmt* stmt, int i) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, i));
    return text ? std::string(text, sqlite3_column_bytes(stmt, i)) : std::string();
}

bool hasKeyColumn(sqlite3* db) {
    Statement s(db, "SELECT 1 FROM pragma_table_info('feedback') WHERE name = 'idempotency_key'");
    return s.stmt && sqlite3_step(s.stmt) == SQLITE_ROW;
}
}  // namespace

FeedbackStore::FeedbackStore(const std::string& path) {
    if (sqlite3_open(path.c_str(), &db_) != SQLITE_OK) {
        std::string why = db_ ? sqlite3_errmsg(db_) : "out of memory";
        // A failed open can still leave a handle to close, and its message must be copied first.
        sqlite3_close(db_);
        throw std::runtime_error("cannot open " + path + ": " + why);
    }
    sqlite3_busy_timeout(db_, 2000);
    const char* schema =
        "CREATE TABLE IF NOT EXISTS feedback ("
        " id INTEGER PRIMARY KEY AUTOINCREMENT,"
        " received_at TEXT NOT NULL DEFAULT CURRENT_TIMESTAMP,"
        " path TEXT NOT NULL, packge TEXT NOT NULL, comment TEXT, body TEXT NOT NULL)";
    // A file from before keys were kept gets their column; a key is stored once.
    const char* keys[] = {"ALTER TABLE feedback ADD COLUMN idempotency_key TEXT",
                          "CREATE UNIQUE INDEX IF NOT EXISTS feedback_key ON feedback (idempotency_key)"};
    char* err = nullptr;
    bool ok = sqlite3_exec(db_, schema, nullptr, nullptr, &err) == SQLITE_OK;
    // Adding a column that exists is an error, hence the check. New files pass through here too,
    // since the schema lacks the key column.
    if (ok && !hasKeyColumn(db_)) ok = sqlite3_exec(db_, keys[0], nullptr, nullptr, &err) == SQLITE_OK;
    if (ok) ok = sqlite3_exec(db_, keys[1], nullptr, nullptr, &err) == SQLITE_OK;
    if (!ok) {
        std::string why = err ? err : "unknown error";
        sqlite3_free(err);
        sqlite3_close(db_);
        throw std::runtime_error("cannot create the table in " + path + ": " + why);
    }
}

FeedbackStore::~FeedbackStore() { sqlite3_close(db_); }

FeedbackStore::Added FeedbackStore::add(const FeedbackEntry& e) {
    std::lock_guard lock(mutex_);
    Statement s(db_,
                "INSERT INTO feedback (path, packge, comment, body, idempotency_key) VALUES (?, ?, ?, ?, ?) "
                "ON CONFLICT (idempotency_key) DO NOTHING");
    if (!s.stmt) return Added::failed;
    s.bind(1, e.path);
    s.bind(2, e.packge);
    if (e.comment)
        s.bind(3, *e.comment);
    else
        sqlite3_bind_null(s.stmt, 3);
    s.bind(4, e.body);
    // NULLs never conflict in a unique index, so entries without a key are all stored; with "" the
    // second would count as a repeat.
    if (e.key.empty())
        sqlite3_bind_null(s.stmt, 5);
    else
        s.bind(5, e.key);
    if (sqlite3_step(s.stmt) != SQLITE_DONE) return Added::failed;
    // A skipped insert also ends in SQLITE_DONE; the change count tells them apart, 1 for a new
    // row and 0 for a known key.
    return sqlite3_changes(db_) == 1 ? Added::stored : Added::repeat;
}

std::vector<FeedbackEntry> FeedbackStore::all() {
    std::lock_guard lock(mutex_);
    std::vector<FeedbackEntry> rows;
    Statement s(db_, "SELECT path, packge, comment, body, idempotency_key FROM feedback ORDER BY id");
    while (s.stmt && sqlite3_step(s.stmt) == SQLITE_ROW) {
        FeedbackEntry e{column(s.stmt, 0), column(s.stmt, 1), std::nullopt, column(s.stmt, 3), column(s.stmt, 4)};
        // Checking the type keeps an empty comment distinct from none.
        if (sqlite3_column_type(s.stmt, 2) != SQLITE_NULL) e.comment = column(s.stmt, 2);
        rows.push_back(std::move(e));
    }
    return rows;
}
