#pragma once
// The page's font renderer: the browser's canvas draws the text, in fonts registered with it
// from the font files in the page's file system (one family per file), which FontFile reads
// first for the characters each has and its metrics, so that labels pick their fonts, measure
// and stack as SDL_ttf's do on the desktop.
#include <functional>
#include <string>
#include <vector>

#include "engine/backend/Fonts.h"

namespace engine::web {

FontRenderer& browserFontRenderer();

/// Reads the font files at `paths` (those that exist) afresh and has the browser load each;
/// `ready` runs once every one is loaded or refused.
void loadFontFiles(const std::vector<std::string>& paths, std::function<void()> ready);

/// Whether the fonts of the page's first package are loaded: the first call starts loading
/// them, and the game launches once they are.
bool startFontsLoaded();

/// Whether `path` names a font file.
bool isFontFile(const std::string& path);

}  // namespace engine::web
