#pragma once
// The page's later packages (web/packages.py): the music and each game family's pictures and
// sounds, which the page's first package lists in /packages.json. They are fetched one at a
// time in the background once the menu is idle, and at once when a scene asks for one first;
// the page's script fetches a package and writes its files into the file system.
#include "engine/backend/Packages.h"

namespace engine::web {

AssetPackages& pagePackages();
/// Starts the background fetches (once; later calls do nothing).
void fetchPackagesInBackground();

}  // namespace engine::web
