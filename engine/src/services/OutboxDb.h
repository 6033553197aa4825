#pragma once
// The outbox's file: one SQLite table of requests waiting for the server, oldest first, in WAL
// mode with normal sync like the settings file: a request stored before it was sent outlives
// a killed or crashed process; a power cut may lose the last one but never the file.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/DataFiles.h"

struct sqlite3;

namespace engine {

struct OutboxRow {
    int64_t entry = 0; ///< the entry's number in the file, never used again there
    std::string key;   ///< the entry's random id, its idempotency key
    std::string path;  ///< joined to the service's address when sent
    std::string body;
    bool vital = false;
};

class OutboxDb {
public:
    /// Why a file could not be opened for writing.
    enum class Failure { busy, damaged, unwritable };

    /// Opens or creates the file and checks it, its log kept as `log` says; null with the kind
    /// and words of the failure.
    static std::unique_ptr<OutboxDb> open(const std::string& path, DataFileLog log, Failure& failure,
                                          std::string& why);
    /// The rows of a file that may not be written, read without changing it; empty with the
    /// reason in `why` when even that fails.
    static std::vector<OutboxRow> readOnly(const std::string& path, std::string& why);
    ~OutboxDb();
    OutboxDb(const OutboxDb&) = delete;
    OutboxDb& operator=(const OutboxDb&) = delete;

    /// Every row, oldest first; false with the reason when they cannot be read.
    bool rows(std::vector<OutboxRow>& out, std::string& why) const;
    /// The highest entry number the file ever held (0 for none).
    int64_t lastEntry() const;
    /// In one transaction: removes the entries of `drop`, then appends `row` (when given)
    /// under its number. False with the reason, and nothing changed, when the write failed.
    bool change(const std::vector<int64_t>& drop, const OutboxRow* row, std::string& why);

private:
    OutboxDb() = default;
    sqlite3* db_ = nullptr;
};

}  // namespace engine
