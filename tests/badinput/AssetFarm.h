#pragma once
// A copy of the asset pack in a temporary folder of its own (symbolic links, so it is cheap), in
// which one file is removed, cut short or replaced by random bytes. A fresh folder each time
// keeps anything the engine cached by file path from hiding the damage.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/RuntimeTestSupport.h"

namespace badinput {

enum class Damage { Missing, Truncated, Random };
const char* damageName(Damage d);

class AssetFarm {
public:
    explicit AssetFarm(const std::string& pack);
    /// The folder to use as the game's asset pack.
    std::string dir() const { return dir_.path() + "/"; }
    /// Every file of the pack, relative names ("fonts/huawenyuanti.ttf"), sorted.
    const std::vector<std::string>& files() const { return files_; }

    /// Truncated keeps the first half of the bytes; Random writes as many bytes, seeded by
    /// the name so a failure repeats.
    void damage(const std::string& name, Damage how);

private:
    std::string pack_;
    enginetest::TempDir dir_;
    std::vector<std::string> files_;
};

}  // namespace badinput
