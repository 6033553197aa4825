#include "services/SettingsDb.h"

#include <sqlite3.h>

#include <sys/stat.h>

#include <climits>
#include <cstdlib>

#include "engine/Log.h"
#include "services/StoreFile.h"

namespace engine {

namespace {

constexpr int busyTimeoutMs = 2000;
constexpr const char* busyReason = "locked by another process";

bool isBusy(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

// SQLite read the file and found it broken. Anything else (a full disk, an I/O error, a file
// or folder that may not be written) says nothing about the file itself.
bool isCorrupt(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

const char* typeName(const SettingValue& v) {
    switch (v.index()) {
        case 0: return "int";
        case 1: return "bool";
        default: return "string";
    }
}

std::string keysOf(const std::vector<SettingChange>& changes) {
    std::string keys;
    for (const auto& change : changes) keys += (keys.empty() ? "\"" : ", \"") + change.first + "\"";
    return keys;
}

}  // namespace

std::unique_ptr<SettingsDb> SettingsDb::open(const std::string& path, DataFileLog log, Failure& failure) {
    std::unique_ptr<SettingsDb> s(new SettingsDb());
    std::string checkWhy;
    auto fail = [&](int rc) -> std::unique_ptr<SettingsDb> {
        // A store whose table SQLite cannot use as ours (another shape, another format) is
        // no more use than a corrupt one.
        const bool damaged = isCorrupt(rc) || (rc & 0xff) == SQLITE_ERROR;
        failure.kind = isBusy(rc) ? Failure::busy : damaged ? Failure::damaged : Failure::unwritable;
        failure.why = isBusy(rc)         ? busyReason
                      : !checkWhy.empty() ? checkWhy
                      : s->db_            ? sqlite3_errmsg(s->db_)
                                          : sqlite3_errstr(rc);
        return nullptr;  // the destructor closes the handle
    };
    struct stat st;
    if (::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
        failure = {Failure::damaged, "a folder is in its place"};
        return nullptr;
    }
    int rc = sqlite3_open_v2(path.c_str(), &s->db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) return fail(rc);
    if (sqlite3_db_readonly(s->db_, "main") == 1) {
        failure = {Failure::unwritable, "file is read-only"};
        return nullptr;
    }
    sqlite3_busy_timeout(s->db_, busyTimeoutMs);
    // A commit is in the write-ahead log before it returns, so it outlives a killed process;
    // only the checkpoints sync, not every commit inside a frame. A power cut may lose the
    // last commits, never the file.
    if ((rc = sqlite3_exec(s->db_, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr)) != SQLITE_OK) return fail(rc);

    // Checked before anything is written, so a file that is moved aside stays as it was found.
    if ((rc = checkIntegrity(s->db_, checkWhy)) != SQLITE_OK) return fail(rc);
    // The page copies each changed file whole into its storage journal in the frame that wrote
    // it, so the write-ahead log must stay small. A page is dropped, never closed, and what was
    // checkpointed is known only in its memory, so the log that earlier visits left is folded
    // in here (before any statement is prepared, which a checkpoint waits for), and one that a
    // long visit grows is cut back. Checkpoints cost no sync there.
    if (log == DataFileLog::KeptSmall &&
        (rc = sqlite3_exec(s->db_,
                           "PRAGMA wal_checkpoint(TRUNCATE); PRAGMA wal_autocheckpoint=16; "
                           "PRAGMA journal_size_limit=65536",
                           nullptr, nullptr, nullptr)) != SQLITE_OK)
        return fail(rc);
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
    std::string mode;
    if ((rc = queryText(s->db_, "PRAGMA journal_mode=WAL", mode)) != SQLITE_OK) return fail(rc);
    if (mode != "wal") {
        failure = {Failure::unwritable, "cannot switch to WAL (journal mode " + mode + ")"};
        return nullptr;
    }
    // The first commit into a fresh log syncs the log's header and its folder. Rewriting the
    // file's version number, unchanged, makes that commit here at start-up rather than in the
    // frame of the game's first setting.
    std::string version;
    if (log == DataFileLog::Grows &&
        ((rc = queryText(s->db_, "PRAGMA user_version", version)) != SQLITE_OK ||
         (rc = sqlite3_exec(s->db_, ("PRAGMA user_version=" + std::to_string(std::strtoll(version.c_str(), nullptr, 10))).c_str(), nullptr,
                            nullptr, nullptr)) != SQLITE_OK))
        return fail(rc);
    return s;
}

std::unique_ptr<SettingsDb> SettingsDb::openForReading(const std::string& path, std::string& why) {
    // First as any reader, which sees what a killed run left in the write-ahead log; where
    // that cannot start (no room for the log's index, a folder that may not be written),
    // immutable: no lock, log or shared-memory file is made beside it.
    std::string immutable = "file:";
    for (char c : path) {
        if (c == '%' || c == '?' || c == '#') {
            static const char hex[] = "0123456789ABCDEF";
            immutable += {'%', hex[(unsigned char)c >> 4], hex[c & 15]};
        } else {
            immutable += c;
        }
    }
    immutable += "?immutable=1";
    for (const std::string& name : {path, immutable}) {
        std::unique_ptr<SettingsDb> s(new SettingsDb());
        int rc = sqlite3_open_v2(name.c_str(), &s->db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
        why.clear();
        if (rc == SQLITE_OK) rc = checkIntegrity(s->db_, why);
        if (rc == SQLITE_OK)
            rc = sqlite3_prepare_v2(s->db_, "SELECT type, value FROM settings WHERE key = ?1", -1, &s->select_, nullptr);
        if (rc == SQLITE_OK) return s;
        if (why.empty()) why = s->db_ ? sqlite3_errmsg(s->db_) : sqlite3_errstr(rc);
    }
    return nullptr;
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
        if (!noteDamage(rc)) sayFailure("cannot read \"" + key + "\" (" + sqlite3_errmsg(db_) + "); using the default");
    }
    sqlite3_reset(select_);
    sqlite3_clear_bindings(select_);
    return result;
}

bool SettingsDb::write(const std::vector<SettingChange>& changes) {
    if (!upsert_) return false;  // opened for reading: the caller keeps them, as it was told
    const bool together = changes.size() > 1;
    int rc = together ? sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) : SQLITE_OK;
    for (size_t i = 0; rc == SQLITE_OK && i < changes.size(); ++i) rc = apply(changes[i]);
    if (rc == SQLITE_OK && together) rc = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) return true;
    const std::string why = sqlite3_errmsg(db_);
    const bool damaged = noteDamage(rc);
    // A failed statement may leave its transaction open; none of it may reach the file.
    if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    if (!damaged) sayFailure("cannot store " + keysOf(changes) + " (" + why + "); kept in memory for this run");
    return false;
}

int SettingsDb::apply(const SettingChange& change) {
    const auto& [key, value] = change;
    sqlite3_stmt* st = value ? upsert_ : delete_;
    sqlite3_bind_text(st, 1, key.data(), int(key.size()), SQLITE_STATIC);
    if (value) {
        sqlite3_bind_text(st, 2, typeName(*value), -1, SQLITE_STATIC);
        if (const std::string* text = std::get_if<std::string>(&*value))
            sqlite3_bind_text(st, 3, text->data(), int(text->size()), SQLITE_STATIC);
        else
            sqlite3_bind_int(st, 3, value->index() == 0 ? std::get<int>(*value) : int(std::get<bool>(*value)));
    }
    int rc = sqlite3_step(st);
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

void SettingsDb::sayFailure(const std::string& what) const {
    // A full or failing disk fails every statement after the first: said once, not each save.
    if (failureSaid_) return;
    failureSaid_ = true;
    logError("settings: " + what + " (later failures of this file are not logged)");
}

bool SettingsDb::noteDamage(int rc) const {
    // What a file opened for reading reports may come from the log it cannot see.
    if (!upsert_ || !isCorrupt(rc)) return false;
    if (damage_.empty()) damage_ = sqlite3_errmsg(db_);
    return true;
}

}  // namespace engine
