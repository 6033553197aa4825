#pragma once
// The settings file: one SQLite table of typed key/value rows, written in WAL mode with normal
// sync: a set that has returned survives a killed or crashed process; a power cut may lose the
// last sets but never leaves the file corrupt.
#include <memory>
#include <optional>
#include <string>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

using SettingValue = std::variant<int, bool, std::string>;

class SettingsDb {
public:
    /// Reason given when another process holds the file locked (not damage: leave it alone).
    static constexpr const char* busy = "locked by another process";

    /// Reason given when the file may be read but not written.
    static constexpr const char* readOnly = "file is read-only";

    /// Opens or creates the file and checks it. Null with the reason in `why` when the file
    /// cannot be used.
    static std::unique_ptr<SettingsDb> open(const std::string& path, std::string& why);
    /// Opens an existing file that may not be written (a read-only file or folder) for reading
    /// only; write() then stores nothing. Null with the reason when even that fails.
    static std::unique_ptr<SettingsDb> openForReading(const std::string& path, std::string& why);
    ~SettingsDb();
    SettingsDb(const SettingsDb&) = delete;
    SettingsDb& operator=(const SettingsDb&) = delete;

    /// The stored value, or nothing when the key is absent or its row is damaged.
    std::optional<SettingValue> read(const std::string& key) const;
    /// False (after a log line, or silently for a file opened for reading) when the write failed.
    bool write(const std::string& key, const SettingValue& value);
    void remove(const std::string& key);

private:
    SettingsDb() = default;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* select_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
};

}  // namespace engine
