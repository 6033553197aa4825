#pragma once
#include <string>
#include <vector>

namespace engine {

/// A file name that stays inside the folder it is joined to: not empty, no "/" or "\\", no "..".
/// Names that come from callers go through this before they reach the writable folder.
bool isPlainFileName(const std::string& name);

class Files {
public:
    /// Directories searched in order for asset names (each ends in "/").
    void addSearchPath(const std::string& dir);
    /// Absolute path of an asset name, or "" when no search path has it. Names that are
    /// already absolute paths are returned as they are if the file exists.
    std::string fullPath(const std::string& name) const;
    /// Every search path's copy of an asset name, in search order (a localized one first).
    std::vector<std::string> fullPaths(const std::string& name) const;
    bool exists(const std::string& path) const;
    bool readAll(const std::string& path, std::string& out) const;
    /// Writes through a temporary file and rename, so readers never see half a file.
    bool writeAtomically(const std::string& path, const std::string& bytes) const;
    void setWritableDir(const std::string& dir);  ///< created if missing; "/" appended
    const std::string& writableDir() const { return writable_; }

private:
    std::vector<std::string> paths_;
    std::string writable_;
};

}  // namespace engine
