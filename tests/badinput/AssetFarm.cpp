/*
 * Mirrors an asset pack as symbolic links in a temporary folder and spoils chosen entries there.
 * The constructor links each regular file and gathers the sorted relative names. One of those
 * names passed to damage has its link removed or replaced by a spoiled copy, while the pack itself
 * is only read.
 */
#include "AssetFarm.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>

namespace fs = std::filesystem;

namespace badinput {

const char* damageName(Damage d) {
    switch (d) {
        case Damage::Missing: return "missing";
        case Damage::Truncated: return "truncated";
        case Damage::Random: return "random bytes";
    }
    return "?";
}

AssetFarm::AssetFarm(const std::string& pack) : pack_(pack) {
    for (const auto& entry : fs::recursive_directory_iterator(pack)) {
        if (!entry.is_regular_file()) continue;
        const std::string name = fs::relative(entry.path(), pack).string();
        files_.push_back(name);
        const fs::path link = fs::path(dir_.path()) / name;
        fs::create_directories(link.parent_path());
        // A relative target would be resolved from the link's own folder, hence the absolute path.
        fs::create_symlink(fs::absolute(entry.path()), link);
    }
    std::sort(files_.begin(), files_.end());
}

void AssetFarm::damage(const std::string& name, Damage how) {
    const fs::path link = fs::path(dir_.path()) / name;
    // The link must go first: opening it for writing would follow it and overwrite the pack's own
    // file.
    fs::remove(link);
    if (how == Damage::Missing) return;
    std::ifstream in(fs::path(pack_) / name, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    std::string data = bytes.str();
    if (how == Damage::Truncated) {
        // Rounds down: 5 bytes leave 2, and 1 byte leaves an empty file.
        data.resize(data.size() / 2);
    } else {
        std::mt19937 rng(unsigned(std::hash<std::string>{}(name)));
        for (char& c : data) c = char(rng() & 0xff);
    }
    std::ofstream(link, std::ios::binary) << data;
}

}  // namespace badinput
