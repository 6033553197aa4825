#pragma once
#include <functional>
#include <string>
#include <vector>

namespace engine {

class AssetPackages;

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

    /// Where files arrive after the start (the page's packages); none: the pack is whole.
    void setPackages(AssetPackages* packages) { packages_ = packages; }
    /// Whether the files of package `name` (a game family's, "quiz") are in: always where the
    /// whole pack is at hand.
    bool hasPackage(const std::string& name) const;
    /// How much of package `name` has arrived, 0 to 1.
    float packageProgress(const std::string& name) const;
    /// Asks for package `name` ahead of the others.
    void fetchPackage(const std::string& name) const;
    /// Runs `ready` on the main thread once package `name` is in, at once when it is.
    void whenPackageIn(const std::string& name, std::function<void()> ready) const;
    /// The package an asset name's file is still coming in (the search path's first copy that
    /// a whole pack would give), or "" when it is here or in no package.
    std::string arrivingIn(const std::string& name) const;

private:
    std::vector<std::string> paths_;
    std::string writable_;
    AssetPackages* packages_ = nullptr;
};

}  // namespace engine
