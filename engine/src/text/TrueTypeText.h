#pragma once
// Text rendered into pixels: what labels need from a font renderer. The SDL_ttf one lives in
// sdl-common; font files are opened once per size and kept for the process.
#include <string>

#include "engine/Label.h"
#include "text/TextLayout.h"

namespace engine {

class AssetReport;

/// The font every system font name ("Arial", "Marker Felt") stands for.
inline constexpr const char* kSystemFontFile = "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf";
/// Used for the whole text when the chosen font lacks some of its glyphs (Chinese texts).
inline constexpr const char* kCjkFallbackFile = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
/// Emoji and other symbols: the characters that neither font above has are drawn with it.
inline constexpr const char* kEmojiFallbackFile = "/usr/share/fonts/truetype/ancient-scripts/Symbola_hint.ttf";

/// Renders `text` with the font file at `size` pixels in `color`, wrapped and aligned inside
/// `box`. A text the font cannot show whole is shown in the CJK font if that one can; else
/// each character missing from it comes from the first fallback font that has it. An empty
/// image when the text is empty or no font can be opened; a font file that cannot be opened
/// is told to `report` (logged once a run).
Image renderTrueType(const std::string& fontFile, float size, const std::string& text, Color3B color,
                     Size box, HAlign h, VAlign v, AssetReport& report);

}  // namespace engine
