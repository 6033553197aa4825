#include "services/SettingsDb.h"

#include <sqlite3.h>

#include <climits>
#include <cstdlib>

#include "engine/Log.h"

namespace engine {

namespace {

constexpr int busyTimeoutMs = 2000;

bool isBusy(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

// Runs a statement that yields at most one text row; `row` receives it.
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
            rc = SQLITE_OK;
        }
    }
    sqlite3_finalize(st);
    return rc;
}

const char* typeName(const SettingValue& v) {
    switch (v.index()) {
        case 0: return "int";
        case 1: return "bool";
        default: return "string";
    }
}

}  // namespace

std::unique_ptr<SettingsDb> SettingsDb::open(const std::string& path, std::string& why) {
    std::unique_ptr<SettingsDb> s(new SettingsDb());
    auto fail = [&](int rc) -> std::unique_ptr<SettingsDb> {
        why = isBusy(rc) ? busy : (s->db_ ? sqlite3_errmsg(s->db_) : sqlite3_errstr(rc));
        return nullptr;  // the destructor closes the handle
    };
    int rc = sqlite3_open_v2(path.c_str(), &s->db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) return fail(rc);
    if (sqlite3_db_readonly(s->db_, "main") == 1) {
        why = readOnly;
        return nullptr;
    }
    sqlite3_busy_timeout(s->db_, busyTimeoutMs);
    // A commit is in the write-ahead log before it returns, so it outlives a killed process;
    // only the checkpoints sync, not every commit inside a frame. A power cut may lose the
    // last commits, never the file.
    if ((rc = sqlite3_exec(s->db_, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr)) != SQLITE_OK) return fail(rc);

    // Checked before anything is written, so a file that is moved aside stays as it was found.
    std::string check, mode;
    if ((rc = queryText(s->db_, "PRAGMA quick_check", check)) != SQLITE_OK) return fail(rc);
    if (check != "ok") {
        why = "integrity check failed: " + check;
        return nullptr;
    }
#if defined(__EMSCRIPTEN__)
    // The page copies each changed file whole into its storage journal in the frame that wrote
    // it, so the write-ahead log must stay small. A page is dropped, never closed, and what was
    // checkpointed is known only in its memory, so the log that earlier visits left is folded
    // in here (before any statement is prepared, which a checkpoint waits for), and one that a
    // long visit grows is cut back. Checkpoints cost no sync there.
    if ((rc = sqlite3_exec(s->db_,
                           "PRAGMA wal_checkpoint(TRUNCATE); PRAGMA wal_autocheckpoint=16; "
                           "PRAGMA journal_size_limit=65536",
                           nullptr, nullptr, nullptr)) != SQLITE_OK)
        return fail(rc);
#endif
    rc = sqlite3_exec(s->db_,
                      "CREATE TABLE IF NOT EXISTS settings ("
                      "key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value NOT NULL)",
                      nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return fail(rc);
    if ((rc = sqlite3_prepare_v2(s->db_, "SELECT type, value FROM settings WHERE key = ?1", -1, &s->select_, nullptr)) ||
        (rc = sqlite3_prepare_v2(s->db_, "REPLACE INTO settings (key, type, value) VALUES (?1, ?2, ?3)", -1,
                                 &s->upsert_, nullptr)) ||
        (rc = sqlite3_prepare_v2(s->db_, "DELETE FROM settings WHERE key = ?1", -1, &s->delete_, nullptr)))
        return fail(rc);
    if ((rc = queryText(s->db_, "PRAGMA journal_mode=WAL", mode)) != SQLITE_OK) return fail(rc);
    if (mode != "wal") {
        why = "cannot switch to WAL (journal mode " + mode + ")";
        return nullptr;
    }
#if !defined(__EMSCRIPTEN__)
    // The first commit into a fresh log syncs the log's header and its folder. Rewriting the
    // file's version number, unchanged, makes that commit here at start-up rather than in the
    // frame of the game's first setting.
    std::string version;
    if ((rc = queryText(s->db_, "PRAGMA user_version", version)) != SQLITE_OK ||
        (rc = sqlite3_exec(s->db_, ("PRAGMA user_version=" + std::to_string(std::strtoll(version.c_str(), nullptr, 10))).c_str(), nullptr,
                           nullptr, nullptr)) != SQLITE_OK)
        return fail(rc);
#endif
    return s;
}

std::unique_ptr<SettingsDb> SettingsDb::openForReading(const std::string& path, std::string& why) {
    std::unique_ptr<SettingsDb> s(new SettingsDb());
    auto fail = [&](int rc) -> std::unique_ptr<SettingsDb> {
        why = s->db_ ? sqlite3_errmsg(s->db_) : sqlite3_errstr(rc);
        return nullptr;
    };
    // Immutable: no lock, write-ahead log or shared-memory file is made beside it, which a
    // folder that may not be written would refuse.
    std::string uri = "file:";
    for (char c : path) {
        if (c == '%' || c == '?' || c == '#') {
            static const char hex[] = "0123456789ABCDEF";
            uri += {'%', hex[(unsigned char)c >> 4], hex[c & 15]};
        } else {
            uri += c;
        }
    }
    uri += "?immutable=1";
    int rc = sqlite3_open_v2(uri.c_str(), &s->db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    if (rc != SQLITE_OK) return fail(rc);
    std::string check;
    if ((rc = queryText(s->db_, "PRAGMA quick_check", check)) != SQLITE_OK) return fail(rc);
    if (check != "ok") {
        why = "integrity check failed: " + check;
        return nullptr;
    }
    if ((rc = sqlite3_prepare_v2(s->db_, "SELECT type, value FROM settings WHERE key = ?1", -1, &s->select_, nullptr)))
        return fail(rc);
    return s;
}

SettingsDb::~SettingsDb() {
    sqlite3_finalize(select_);
    sqlite3_finalize(upsert_);
    sqlite3_finalize(delete_);
    sqlite3_close_v2(db_);
}

std::optional<SettingValue> SettingsDb::read(const std::string& key) const {
    sqlite3_bind_text(select_, 1, key.data(), int(key.size()), SQLITE_STATIC);
    std::optional<SettingValue> result;
    int rc = sqlite3_step(select_);
    if (rc == SQLITE_ROW) {
        const unsigned char* typeText = sqlite3_column_text(select_, 0);
        std::string type = typeText ? reinterpret_cast<const char*>(typeText) : "";
        bool integer = sqlite3_column_type(select_, 1) == SQLITE_INTEGER;
        sqlite3_int64 n = integer ? sqlite3_column_int64(select_, 1) : 0;
        if (type == "int" && integer && n >= INT_MIN && n <= INT_MAX) {
            result = int(n);
        } else if (type == "bool" && integer && (n == 0 || n == 1)) {
            result = n == 1;
        } else if (type == "string" && sqlite3_column_type(select_, 1) == SQLITE_TEXT) {
            result = std::string(reinterpret_cast<const char*>(sqlite3_column_text(select_, 1)),
                                 size_t(sqlite3_column_bytes(select_, 1)));
        } else {
            logWarning("settings: stored value of \"" + key + "\" is not a valid " + type + "; using the default");
        }
    } else if (rc != SQLITE_DONE) {
        logError("settings: cannot read \"" + key + "\": " + sqlite3_errmsg(db_));
    }
    sqlite3_reset(select_);
    sqlite3_clear_bindings(select_);
    return result;
}

bool SettingsDb::write(const std::string& key, const SettingValue& value) {
    if (!upsert_) return false;  // opened for reading: the caller keeps it, as it was told
    sqlite3_bind_text(upsert_, 1, key.data(), int(key.size()), SQLITE_STATIC);
    sqlite3_bind_text(upsert_, 2, typeName(value), -1, SQLITE_STATIC);
    if (const std::string* s = std::get_if<std::string>(&value))
        sqlite3_bind_text(upsert_, 3, s->data(), int(s->size()), SQLITE_STATIC);
    else
        sqlite3_bind_int(upsert_, 3, value.index() == 0 ? std::get<int>(value) : int(std::get<bool>(value)));
    int rc = sqlite3_step(upsert_);
    if (rc != SQLITE_DONE)
        logError("settings: cannot store \"" + key + "\" (" + sqlite3_errmsg(db_) + "); kept in memory for this run");
    sqlite3_reset(upsert_);
    sqlite3_clear_bindings(upsert_);
    return rc == SQLITE_DONE;
}

void SettingsDb::remove(const std::string& key) {
    if (!delete_) return;
    sqlite3_bind_text(delete_, 1, key.data(), int(key.size()), SQLITE_STATIC);
    if (sqlite3_step(delete_) != SQLITE_DONE)
        logError("settings: cannot remove \"" + key + "\": " + sqlite3_errmsg(db_));
    sqlite3_reset(delete_);
    sqlite3_clear_bindings(delete_);
}

}  // namespace engine
