#pragma once
// The generated pack as the tests see it: its manifest and the files it names.
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace assets_test {

struct PackFile {
    std::string name;
    std::string kind;  ///< image, sound, music, voice, font, bmfont, text
    long bytes = 0;
    int width = 0, height = 0;  ///< images only
};

/// The manifest of the pack built for this tree (PLAYROOM_ASSETS/manifest.json).
const nlohmann::json& manifest();
std::vector<PackFile> packFiles();
std::vector<PackFile> filesOfKind(const std::string& kind);
/// Absolute path of a pack file.
std::string packPath(const std::string& name);
std::string readFile(const std::string& path);
/// Size of an image named in the manifest; {0, 0} when absent.
std::pair<int, int> imageSize(const std::string& name);

}  // namespace assets_test
