/*
 * Picks the asset folder by resolving the running executable's path and looking for an installed
 * pack beside it, falling back to the build's pack.
 */
#include "desktop/AssetLocation.h"

#include <filesystem>
#include <system_error>

#ifndef PLAYROOM_DEFAULT_ASSETS
#define PLAYROOM_DEFAULT_ASSETS "assets"
#endif

namespace fs = std::filesystem;

std::string locateAssetPack(const std::string& executable, const std::string& buildPack) {
    if (executable.empty()) return buildPack;
    // For example, /opt/x/bin/playroom gives /opt/x/share/playroom.
    const fs::path installed = (fs::path(executable).parent_path() / "../share/playroom").lexically_normal();
    std::error_code ec;
    return fs::is_directory(installed, ec) ? installed.string() : buildPack;
}

std::string defaultAssetsDir() {
    std::error_code ec;
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    // An unreadable link becomes an empty path, which selects the build's pack.
    return locateAssetPack(ec ? std::string() : self.string(), PLAYROOM_DEFAULT_ASSETS);
}
