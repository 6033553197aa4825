#pragma once
// Localized texts, loaded from property-list files. A missing key reads as "".
#include <map>
#include <string>

namespace engine {

class Files;

class TextStore {
public:
    /// With `files`, asset names ("strings.plist") are found on its search paths.
    explicit TextStore(const Files* files = nullptr) : files_(files) {}
    /// Merges the root dictionary's "data" dictionary; keys already present keep their value.
    /// A missing, malformed or wrong-shaped file logs one line, changes nothing, returns false.
    bool loadPlist(const std::string& path);
    /// Same, from the bytes of a file (fuzzing and tests).
    bool loadPlistText(const std::string& xml, const std::string& sourceName);
    std::string get(const std::string& key) const;
    bool has(const std::string& key) const { return values_.count(key) != 0; }
    void set(const std::string& key, const std::string& value) { values_[key] = value; }
    size_t size() const { return values_.size(); }
    /// Every key and its text, ordered by key.
    const std::map<std::string, std::string>& entries() const { return values_; }

private:
    const Files* files_;
    std::map<std::string, std::string> values_;
};

}  // namespace engine
