#pragma once
// The persistent key-value store. Every completed set is durable: a crash or kill at any moment
// loses nothing that a set already returned from, and never leaves the file corrupt.
#include <memory>
#include <string>

namespace engine {

class EventLog;

class Settings {
public:
    /// Opens (or creates) the store file. A corrupt or unreadable file is moved aside with a
    /// log line and the store starts empty; a store that cannot be opened at all keeps values
    /// in memory for this run. Each set is logged (`setting`) to `events` when given.
    explicit Settings(const std::string& path, EventLog* events = nullptr);
    ~Settings();

    int getInt(const std::string& key, int def = 0) const;
    bool getBool(const std::string& key, bool def = false) const;
    std::string getString(const std::string& key, const std::string& def = "") const;
    void setInt(const std::string& key, int value);
    void setBool(const std::string& key, bool value);
    void setString(const std::string& key, const std::string& value);
    bool has(const std::string& key) const;
    void remove(const std::string& key);
    const std::string& path() const { return path_; }

    struct Impl;

private:
    std::string path_;
    EventLog* events_;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
