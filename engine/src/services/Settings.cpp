#include "engine/Settings.h"

#include <cstdio>
#include <map>
#include <utility>
#include <variant>

#include "engine/Log.h"
#include "engine/EventLog.h"
#include "services/SettingsDb.h"
#include "services/StoreFile.h"
#include <nlohmann/json.hpp>

namespace engine {

using Value = SettingValue;
// What keys became: a value, or nothing when removed.
using Changes = std::map<std::string, std::optional<Value>>;

struct Settings::Impl {
    std::string path;
    DataFileLog log = DataFileLog::Grows;
    std::unique_ptr<SettingsDb> db;
    // Changes the file did not take (no file, or a failed write) hold here for the rest of the
    // run; reads look here first, and first of all at the open batch's changes.
    Changes memory;
    Changes batch;
    int batchDepth = 0;
    // Every change handed to the file this run, stored again when the file has to be replaced.
    Changes thisRun;
    bool movedAside = false;

    std::optional<Value> read(const std::string& key) {
        for (const Changes* held : {&batch, &memory})
            if (auto it = held->find(key); it != held->end()) return it->second;
        if (!db) return std::nullopt;
        std::optional<Value> value = db->read(key);
        if (db->damage().empty()) return value;
        replaceDamagedFile();
        return read(key);
    }

    void change(const std::string& key, std::optional<Value> value) {
        if (batchDepth > 0)
            batch[key] = std::move(value);
        else
            store({{key, std::move(value)}});
    }

    void endBatch() {
        if (--batchDepth == 0 && !batch.empty()) store(std::exchange(batch, {}));
    }

    void store(const Changes& changes) {
        for (const auto& [key, value] : changes) thisRun[key] = value;
        const bool stored = db && db->write({changes.begin(), changes.end()});
        if (db && !db->damage().empty()) return replaceDamagedFile();  // which stores them again
        for (const auto& [key, value] : changes) {
            if (stored)
                memory.erase(key);
            else
                memory[key] = value;
        }
    }

    // A statement found the file corrupt after it passed the start-up check: it is moved aside
    // (once a run) and what this run stored goes into a fresh file.
    void replaceDamagedFile() {
        const std::string why = db->damage();
        db.reset();  // closed before it is moved
        const std::string aside = movedAside ? "" : moveAside(path);
        movedAside = true;
        SettingsDb::Failure failure;
        if (!aside.empty()) db = SettingsDb::open(path, log, failure);
        if (db)
            logWarning("settings: " + path + " is damaged (" + why + "); moved to " + aside +
                       ", going on with a fresh store");
        else
            logError("settings: " + path + " is damaged (" + why + "); values are kept in memory for this run");
        store(Changes(thisRun));
    }
};

namespace {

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

Settings::Settings(const std::string& path, EventLog* events, DataFileLog log)
    : path_(path), events_(events), impl_(std::make_unique<Impl>()) {
    impl_->path = path;
    impl_->log = log;
    SettingsDb::Failure failure;
    if ((impl_->db = SettingsDb::open(path, log, failure))) return;
    if (failure.kind == SettingsDb::Failure::damaged) {
        const std::string aside = moveAside(path);
        impl_->movedAside = true;
        if (!aside.empty()) {
            logWarning("settings: " + path + " is damaged (" + failure.why + "); moved to " + aside +
                       ", starting with an empty store");
            impl_->db = SettingsDb::open(path, log, failure);
        }
    } else if (std::string readWhy; failure.kind == SettingsDb::Failure::unwritable && fileExists(path) &&
                                    (impl_->db = SettingsDb::openForReading(path, readWhy))) {
        // Not damage: the file stays where it is, for a run that can write it.
        logWarning("settings: " + path + " cannot be written (" + failure.why +
                   "); stored values are read from it, new ones are kept in memory for this run");
        return;
    }
    if (!impl_->db)
        logError("settings: cannot open " + path + " (" + failure.why + "); values are kept in memory for this run");
}

Settings::~Settings() = default;

int Settings::getInt(const std::string& key, int def) const { return typed(impl_->read(key), key, def); }

bool Settings::getBool(const std::string& key, bool def) const { return typed(impl_->read(key), key, def); }

std::string Settings::getString(const std::string& key, const std::string& def) const {
    return typed(impl_->read(key), key, def);
}

void Settings::setInt(const std::string& key, int value) {
    impl_->change(key, value);
    logSet(events_, key, value);
}

void Settings::setBool(const std::string& key, bool value) {
    impl_->change(key, value);
    logSet(events_, key, value);
}

void Settings::setString(const std::string& key, const std::string& value) {
    impl_->change(key, value);
    logSet(events_, key, value);
}

bool Settings::has(const std::string& key) const { return impl_->read(key).has_value(); }

void Settings::remove(const std::string& key) { impl_->change(key, std::nullopt); }

void Settings::batch(const std::function<void()>& sets) {
    ++impl_->batchDepth;
    struct End {
        Impl& impl;
        ~End() { impl.endBatch(); }
    } end{*impl_};
    sets();
}

}  // namespace engine
