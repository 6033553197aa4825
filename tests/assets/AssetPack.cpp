/*
 * Answers the tests' questions about the asset pack from its manifest, which is parsed once and
 * kept, while the file lists are rebuilt from it on each call.
 */
#include "AssetPack.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace assets_test {

std::string readFile(const std::string& path) {
    // Binary mode keeps the bytes unchanged on platforms that translate line ends.
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

std::string packPath(const std::string& name) { return std::string(PLAYROOM_ASSETS) + "/" + name; }

const nlohmann::json& manifest() {
    static const nlohmann::json m = nlohmann::json::parse(readFile(packPath("manifest.json")));
    return m;
}

std::vector<PackFile> packFiles() {
    std::vector<PackFile> out;
    for (const auto& f : manifest().at("files")) {
        // A missing name, kind or byte count throws here; the size is optional, but a width
        // without a height throws too.
        PackFile p{f.at("name"), f.at("kind"), f.at("bytes")};
        if (f.contains("width")) {
            p.width = f.at("width");
            p.height = f.at("height");
        }
        out.push_back(p);
    }
    return out;
}

std::vector<PackFile> filesOfKind(const std::string& kind) {
    std::vector<PackFile> out;
    for (const PackFile& f : packFiles())
        if (f.kind == kind) out.push_back(f);
    return out;
}

std::pair<int, int> imageSize(const std::string& name) {
    for (const PackFile& f : packFiles())
        if (f.name == name) return {f.width, f.height};
    return {0, 0};
}

}  // namespace assets_test
