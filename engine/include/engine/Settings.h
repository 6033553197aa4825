#pragma once
// The persistent key-value store. Every completed set, and batch, is durable: a crash or kill at
// any moment loses nothing that a set already returned from, and never leaves the file corrupt.
#include <functional>
#include <memory>
#include <string>

#include "engine/DataFiles.h"

namespace engine {

class EventLog;

class Settings {
public:
    /// Opens (or creates) the store file. A file SQLite finds corrupt, at the start or later, is
    /// moved aside once with a log line and the store goes on in a fresh one; a file that cannot
    /// be written (read-only, a full disk, an I/O error) is read and kept, and new values stay in
    /// memory for this run, as they do when no file can be opened at all. Each set is logged
    /// (`setting`) to `events` when given; `log` is the backend's.
    explicit Settings(const std::string& path, EventLog* events = nullptr, DataFileLog log = DataFileLog::Grows);
    ~Settings();

    int getInt(const std::string& key, int def = 0) const;
    bool getBool(const std::string& key, bool def = false) const;
    std::string getString(const std::string& key, const std::string& def = "") const;
    void setInt(const std::string& key, int value);
    void setBool(const std::string& key, bool value);
    void setString(const std::string& key, const std::string& value);
    bool has(const std::string& key) const;
    void remove(const std::string& key);
    /// Runs `sets`; the sets and removals it makes are stored together when it returns, so a
    /// kill or a failed write leaves the file with all of them or none. Each is readable, and
    /// logged, as it is made; when the file takes none of them they are kept in memory for this
    /// run. A batch inside a batch joins it.
    void batch(const std::function<void()>& sets);
    const std::string& path() const { return path_; }

    struct Impl;

private:
    std::string path_;
    EventLog* events_;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
