#pragma once
// The page's later packages (web/packages.py), which its first package lists in /packages.json:
// the menu's, fetched as the game starts (its loading scene waits for each file it asks for),
// then the music and each game family's pictures and sounds, one at a time in the background
// once the menu is idle, or at once when a scene asks for one first. The page's script fetches
// a package and writes each file into the file system as it comes.
#include "engine/backend/Packages.h"

namespace engine::web {

AssetPackages& pagePackages();
/// Fetches the packages the game starts with (the menu's).
void fetchPackagesAtStart();
/// Starts the background fetches (once; later calls do nothing).
void fetchPackagesInBackground();

}  // namespace engine::web
