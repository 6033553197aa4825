#include "services/OutboxDb.h"

#include <sqlite3.h>

#include <sys/stat.h>

#include "services/StoreFile.h"

namespace engine {

namespace {

constexpr int busyTimeoutMs = 2000;
constexpr const char* kSelectRows = "SELECT entry, key, path, body, vital FROM outbox ORDER BY entry";

struct Statement {
    sqlite3_stmt* st = nullptr;
    int rc;
    Statement(sqlite3* db, const char* sql) : rc(sqlite3_prepare_v2(db, sql, -1, &st, nullptr)) {}
    ~Statement() { sqlite3_finalize(st); }
    void text(int i, const std::string& s) { sqlite3_bind_text(st, i, s.data(), int(s.size()), SQLITE_STATIC); }
    std::string column(int i) const {
        const auto* p = static_cast<const char*>(sqlite3_column_blob(st, i));
        return p ? std::string(p, size_t(sqlite3_column_bytes(st, i))) : std::string();
    }
};

int exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

std::string reason(sqlite3* db, int rc) { return db ? sqlite3_errmsg(db) : sqlite3_errstr(rc); }

// Checks the file and reads its rows: what a file of another shape fails is damage too.
bool checkAndRead(sqlite3* db, std::vector<OutboxRow>* out, std::string& why, int& rc) {
    std::string check;
    if ((rc = queryText(db, "PRAGMA integrity_check(1)", check)) != SQLITE_OK) {
        why = reason(db, rc);
        return false;
    }
    if (check != "ok") {
        rc = SQLITE_CORRUPT;
        why = "integrity check failed: " + check;
        return false;
    }
    Statement s(db, kSelectRows);
    if ((rc = s.rc) != SQLITE_OK) {
        why = reason(db, rc);
        return false;
    }
    while ((rc = sqlite3_step(s.st)) == SQLITE_ROW)
        if (out)
            out->push_back({sqlite3_column_int64(s.st, 0), s.column(1), s.column(2), s.column(3),
                            sqlite3_column_int64(s.st, 4) == 1});
    if (rc != SQLITE_DONE) {
        why = reason(db, rc);
        return false;
    }
    rc = SQLITE_OK;
    return true;
}

}  // namespace

std::unique_ptr<OutboxDb> OutboxDb::open(const std::string& path, DataFileLog log, Failure& failure,
                                         std::string& why) {
    std::unique_ptr<OutboxDb> o(new OutboxDb());
    auto fail = [&](int rc) -> std::unique_ptr<OutboxDb> {
        const int primary = rc & 0xff;
        if (why.empty()) why = reason(o->db_, rc);
        if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED) {
            failure = Failure::busy;
            why = "locked by another process";
        } else {
            // A file SQLite cannot read as ours (broken, or of another shape) is no use as it is.
            const bool damaged = primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB || primary == SQLITE_ERROR;
            failure = damaged ? Failure::damaged : Failure::unwritable;
        }
        return nullptr;
    };
    struct stat st;
    const bool existed = ::stat(path.c_str(), &st) == 0;
    if (existed && S_ISDIR(st.st_mode)) {
        failure = Failure::damaged;
        why = "a folder is in its place";
        return nullptr;
    }
    int rc = sqlite3_open_v2(path.c_str(), &o->db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) return fail(rc);
    if (sqlite3_db_readonly(o->db_, "main") == 1) {
        failure = Failure::unwritable;
        why = "file is read-only";
        return nullptr;
    }
    sqlite3_busy_timeout(o->db_, busyTimeoutMs);
    // A file found is checked before anything is written, so one moved aside stays as found.
    std::string check;
    if (existed && (rc = queryText(o->db_, "PRAGMA integrity_check(1)", check)) != SQLITE_OK) return fail(rc);
    if (existed && check != "ok") {
        why = "integrity check failed: " + check;
        return fail(SQLITE_CORRUPT);
    }
    // The page journals each changed file whole: the log that earlier visits left is folded in
    // and kept small (as SettingsDb does).
    if (log == DataFileLog::KeptSmall &&
        (rc = exec(o->db_, "PRAGMA wal_checkpoint(TRUNCATE); PRAGMA wal_autocheckpoint=16; "
                           "PRAGMA journal_size_limit=65536")) != SQLITE_OK)
        return fail(rc);
    // A new file is made without syncs, in the frame of the first send: until a request is in
    // it, a power cut can cost nothing worth keeping (a damaged empty file is moved aside).
    if (!existed && (rc = exec(o->db_, "PRAGMA synchronous=OFF")) != SQLITE_OK) return fail(rc);
    std::string mode;
    if ((rc = queryText(o->db_, "PRAGMA journal_mode=WAL", mode)) != SQLITE_OK) return fail(rc);
    if (mode != "wal") {
        failure = Failure::unwritable;
        why = "cannot switch to WAL (journal mode " + mode + ")";
        return nullptr;
    }
    // AUTOINCREMENT keeps the highest number ever given: a later entry never takes a number a
    // log already gave another.
    if ((rc = exec(o->db_, "CREATE TABLE IF NOT EXISTS outbox (entry INTEGER PRIMARY KEY AUTOINCREMENT, "
                           "key TEXT NOT NULL UNIQUE, path TEXT NOT NULL, body BLOB NOT NULL, vital INTEGER NOT NULL)")) !=
        SQLITE_OK)
        return fail(rc);
    // A table of another shape fails here.
    if (Statement s(o->db_, kSelectRows); (rc = s.rc) != SQLITE_OK) return fail(rc);
    // As the settings: a commit is in the write-ahead log before it returns.
    if ((rc = exec(o->db_, "PRAGMA synchronous=NORMAL")) != SQLITE_OK) return fail(rc);
    return o;
}

std::vector<OutboxRow> OutboxDb::readOnly(const std::string& path, std::string& why) {
    // Immutable: no lock, log or shared-memory file is made beside it.
    std::string uri = "file:";
    for (char c : path) {
        static const char hex[] = "0123456789ABCDEF";
        if (c == '%' || c == '?' || c == '#') uri += {'%', hex[(unsigned char)c >> 4], hex[c & 15]};
        else uri += c;
    }
    uri += "?immutable=1";
    std::vector<OutboxRow> rows;
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    if (rc != SQLITE_OK) why = reason(db, rc);
    else if (!checkAndRead(db, &rows, why, rc)) rows.clear();
    sqlite3_close_v2(db);
    return rows;
}

OutboxDb::~OutboxDb() { sqlite3_close_v2(db_); }

bool OutboxDb::rows(std::vector<OutboxRow>& out, std::string& why) const {
    int rc;
    return checkAndRead(db_, &out, why, rc);
}

int64_t OutboxDb::lastEntry() const {
    Statement s(db_, "SELECT seq FROM sqlite_sequence WHERE name = 'outbox'");
    return s.rc == SQLITE_OK && sqlite3_step(s.st) == SQLITE_ROW ? sqlite3_column_int64(s.st, 0) : 0;
}

bool OutboxDb::change(const std::vector<int64_t>& drop, const OutboxRow* row, std::string& why) {
    int rc = exec(db_, "BEGIN IMMEDIATE");
    auto failed = [&] {
        why = reason(db_, rc);
        exec(db_, "ROLLBACK");
        return false;
    };
    if (rc != SQLITE_OK) return failed();
    for (int64_t entry : drop) {
        Statement s(db_, "DELETE FROM outbox WHERE entry = ?1");
        if ((rc = s.rc) != SQLITE_OK) return failed();
        sqlite3_bind_int64(s.st, 1, entry);
        if ((rc = sqlite3_step(s.st)) != SQLITE_DONE) return failed();
    }
    if (row) {
        Statement s(db_, "INSERT INTO outbox (entry, key, path, body, vital) VALUES (?1, ?2, ?3, ?4, ?5)");
        if ((rc = s.rc) != SQLITE_OK) return failed();
        sqlite3_bind_int64(s.st, 1, row->entry);
        s.text(2, row->key);
        s.text(3, row->path);
        sqlite3_bind_blob(s.st, 4, row->body.data(), int(row->body.size()), SQLITE_STATIC);
        sqlite3_bind_int(s.st, 5, row->vital ? 1 : 0);
        if ((rc = sqlite3_step(s.st)) != SQLITE_DONE) return failed();
    }
    if ((rc = exec(db_, "COMMIT")) != SQLITE_OK) return failed();
    return true;
}

}  // namespace engine
