/*
 * Finds the asset pack relative to the running executable, falling back to the build's pack, and
 * separately checks a folder for a few required files. The choice only tests that the installed
 * folder exists, so its contents are left to isAssetPack.
 */
#include "desktop/AssetLocation.h"

#include <filesystem>
#include <system_error>
#include <vector>

#ifndef PLAYROOM_DEFAULT_ASSETS
#define PLAYROOM_DEFAULT_ASSETS "assets"
#endif

namespace fs = std::filesystem;

std::string locateAssetPack(const std::string& executable, const std::string& buildPack) {
    if (executable.empty()) return buildPack;
    // For "/usr/bin/playroom" this gives "/usr/share/playroom"; the path is normalised as text,
    // without touching the disk.
    const fs::path installed = (fs::path(executable).parent_path() / "../share/playroom").lexically_normal();
    std::error_code ec;
    return fs::is_directory(installed, ec) ? installed.string() : buildPack;
}

std::string defaultAssetsDir() {
    std::error_code ec;
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    // If the link can't be read, the empty path makes locateAssetPack return the build's pack.
    return locateAssetPack(ec ? std::string() : self.string(), PLAYROOM_DEFAULT_ASSETS);
}

bool isAssetPack(const std::string& dir, std::string& why) {
    std::error_code ec;
    const fs::file_status folder = fs::status(dir, ec);
    if (!fs::is_directory(folder)) {
        why = fs::exists(folder) ? "it is not a folder" : ec ? ec.message() : "no such folder";
        return false;
    }
    std::vector<std::string> missing;
    auto need = [&](const char* name) {
        // A lookup error counts as missing rather than throwing.
        if (!fs::is_regular_file(fs::path(dir) / name, ec)) missing.emplace_back(name);
    };
    need("strings.plist");
    for (const char* name : kFirstPictures) need(name);
    if (missing.empty()) return true;
    why = "it has no ";
    // Three missing names read "a, b or c", two read "a or b".
    for (size_t i = 0; i < missing.size(); ++i)
        why += (i == 0 ? "" : i + 1 == missing.size() ? " or " : ", ") + missing[i];
    return false;
}
