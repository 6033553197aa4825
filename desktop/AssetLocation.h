#pragma once
// Where the program looks for its asset pack when neither --assets nor PLAYROOM_ASSETS names one.
#include <string>

/// The installed pack, "../share/playroom" from the directory of `executable`, when it is there
/// (so any installation prefix works); otherwise `buildPack`, the pack the build generated.
std::string locateAssetPack(const std::string& executable, const std::string& buildPack);

/// locateAssetPack for the running program (found through /proc/self/exe).
std::string defaultAssetsDir();
