/*
 * Typed key/value settings kept in a SQLite store, with an in-memory map taking over values the
 * store does not accept. The constructor picks the store: the opened file, a fresh one after an
 * unusable file is moved aside, a view for reading only, or none. Setters write through Impl and
 * then emit a "setting" event. Getters read through Impl and return the caller's default when the
 * key is absent or holds another type.
 */
#include "engine/Settings.h"

#include <sys/stat.h>

#include <cstdio>
#include <map>
#include <variant>

#include "engine/Log.h"
#include "engine/EventLog.h"
#include "services/SettingsDb.h"
#include <nlohmann/json.hpp>

namespace engine {

using Value = SettingValue;

struct Settings::Impl {
    std::unique_ptr<SettingsDb> db;
    // Values that could not be written to the file (no file, or a failed write) live here for
    // the rest of the run; reads look here first.
    std::map<std::string, Value> memory;

    std::optional<Value> read(const std::string& key) const {
        if (auto it = memory.find(key); it != memory.end()) return it->second;
        if (!db) return std::nullopt;
        return db->read(key);
    }

    void write(const std::string& key, const Value& value) {
        if (db && db->write(key, value)) {
            // A successful store write drops the memory copy, because read() looks there first and
            // would otherwise keep returning the older value.
            memory.erase(key);
            return;
        }
        memory[key] = value;
    }
};

namespace {

bool fileExists(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0;
}

// Renames an unusable store (and its write-ahead log) to the first free "<path>.corrupt-<n>";
// returns the new name, or "" when it could not be moved.
std::string moveAside(const std::string& path) {
    for (int n = 1; n < 1000; ++n) {
        std::string target = path + ".corrupt-" + std::to_string(n);
        // On POSIX, rename() replaces an existing target, so an earlier damaged copy would be lost
        // without this test.
        if (fileExists(target)) continue;
        if (std::rename(path.c_str(), target.c_str()) != 0) return "";
        // SQLite finds the log by the database's name: left behind, it would sit beside the new
        // store opened under the old path. Having no log is normal, so the result is ignored.
        std::rename((path + "-wal").c_str(), (target + "-wal").c_str());
        std::remove((path + "-shm").c_str());
        return target;
    }
    return "";
}

Json toJson(const Value& v) {
    return std::visit([](const auto& x) { return Json(x); }, v);
}

void logSet(EventLog* events, const std::string& key, const Value& value) {
    if (events) events->emit("setting", {{"key", key}, {"value", toJson(value)}});
}

template <class T>
T typed(const std::optional<Value>& v, const std::string& key, const T& def) {
    if (!v) return def;
    // int and bool are separate alternatives: a key stored by setInt as 1 and read by getBool
    // yields the default, not true.
    if (const T* x = std::get_if<T>(&*v)) return *x;
    logWarning("settings: \"" + key + "\" holds another type; using the default");
    return def;
}

}  // namespace

Settings::Settings(const std::string& path, EventLog* events)
    : path_(path), events_(events), impl_(std::make_unique<Impl>()) {
    std::string why;
    impl_->db = SettingsDb::open(path, why);
    // A locked file skips this block, so it is neither moved nor read, and the run goes on in
    // memory.
    if (!impl_->db && why != SettingsDb::busy && fileExists(path)) {
        // A file that may only be read is not damaged: it stays where it is.
        std::string aside = why == SettingsDb::readOnly ? "" : moveAside(path);
        if (!aside.empty()) {
            logWarning("settings: " + path + " is damaged or unreadable (" + why + "); moved to " + aside +
                       ", starting with an empty store");
            // The old name is free now, so this creates a new file; if that fails too, the error
            // below reports the new reason.
            impl_->db = SettingsDb::open(path, why);
        } else if (std::string readWhy; (impl_->db = SettingsDb::openForReading(path, readWhy))) {
            logWarning("settings: " + path + " cannot be written (" + why +
                       "); stored values are read from it, new ones are kept in memory for this run");
            return;
        }
    }
    if (!impl_->db)
        logError("settings: cannot open " + path + " (" + why + "); values are kept in memory for this run");
}

Settings::~Settings() = default;

int Settings::getInt(const std::string& key, int def) const { return typed(impl_->read(key), key, def); }

bool Settings::getBool(const std::string& key, bool def) const { return typed(impl_->read(key), key, def); }

std::string Settings::getString(const std::string& key, const std::string& def) const {
    return typed(impl_->read(key), key, def);
}

void Settings::setInt(const std::string& key, int value) {
    impl_->write(key, value);
    logSet(events_, key, value);
}

void Settings::setBool(const std::string& key, bool value) {
    impl_->write(key, value);
    logSet(events_, key, value);
}

void Settings::setString(const std::string& key, const std::string& value) {
    impl_->write(key, value);
    logSet(events_, key, value);
}

bool Settings::has(const std::string& key) const { return impl_->read(key).has_value(); }

void Settings::remove(const std::string& key) {
    impl_->memory.erase(key);
    // The stored row goes too: erasing only the memory copy would bring an older stored value back
    // into view.
    if (impl_->db) impl_->db->remove(key);
}

}  // namespace engine
