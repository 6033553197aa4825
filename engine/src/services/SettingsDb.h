#pragma once
// The settings file: one SQLite table of typed key/value rows, written in WAL mode with normal
// sync: a write that has returned survives a killed or crashed process; a power cut may lose the
// last writes but never leaves the file corrupt.
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "engine/DataFiles.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

using SettingValue = std::variant<int, bool, std::string>;
/// A key and what it becomes: a value, or nothing when it is removed.
using SettingChange = std::pair<std::string, std::optional<SettingValue>>;

class SettingsDb {
public:
    /// Why a file could not be opened, and so what may be done with it.
    struct Failure {
        enum Kind {
            busy,        ///< another process holds it locked: leave it alone
            unwritable,  ///< it may not be written (read-only, a full disk, an I/O error): read it
            damaged,     ///< SQLite read it and found it corrupt or not a store: move it aside
        } kind = unwritable;
        std::string why;
    };

    /// Opens or creates the file and checks it, its log kept as `log` says. Null with the reason
    /// in `failure` when the file cannot be used.
    static std::unique_ptr<SettingsDb> open(const std::string& path, DataFileLog log, Failure& failure);
    /// Opens an existing file that may not be written for reading only; write() then stores
    /// nothing. Null with the reason when even that fails.
    static std::unique_ptr<SettingsDb> openForReading(const std::string& path, std::string& why);
    ~SettingsDb();
    SettingsDb(const SettingsDb&) = delete;
    SettingsDb& operator=(const SettingsDb&) = delete;

    /// The stored value, or nothing when the key is absent or its row is damaged.
    std::optional<SettingValue> read(const std::string& key) const;
    /// Writes the changes in one transaction: all of them, or none and false (silently for a
    /// file opened for reading). The first failed read or write logs a line, later ones do not.
    bool write(const std::vector<SettingChange>& changes);
    /// What SQLite said when a statement on a writable file found it corrupt (the caller says
    /// so; the statement logs nothing); empty while none has.
    const std::string& damage() const { return damage_; }

private:
    SettingsDb() = default;
    int apply(const SettingChange& change);
    bool noteDamage(int rc) const;
    void sayFailure(const std::string& what) const;

    sqlite3* db_ = nullptr;
    sqlite3_stmt* select_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
    mutable std::string damage_;
    mutable bool failureSaid_ = false;
};

}  // namespace engine
