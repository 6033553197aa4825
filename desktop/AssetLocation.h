#pragma once
// Where the program looks for its asset pack when neither --assets nor PLAYROOM_ASSETS names one,
// and whether a folder is a pack at all.
#include <string>

/// The installed pack, "../share/playroom" from the directory of `executable`, when it is there
/// (so any installation prefix works); otherwise `buildPack`, the pack the build generated.
std::string locateAssetPack(const std::string& executable, const std::string& buildPack);

/// locateAssetPack for the running program (found through /proc/self/exe).
std::string defaultAssetsDir();

/// Whether `dir` is an asset pack: a folder with the texts ("strings.plist") and the pictures
/// the first screens show (kFirstPictures). Only these few are looked at, so start-up stays
/// quick; a file missing beyond them is reported when the game asks for it. False with the
/// reason in `why` (no such folder, or what it lacks).
bool isAssetPack(const std::string& dir, std::string& why);

/// The loading scene's background, the menu's start button and the family list's background.
inline constexpr const char* kFirstPictures[] = {"menubg.png", "btn_start.png", "gatebg.png"};
