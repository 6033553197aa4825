#pragma once
// Text rendered into pixels by the backend's font renderer, broken into lines and placed in
// its box here.
#include <string>

#include "engine/Label.h"
#include "engine/backend/Fonts.h"
#include "text/TextLayout.h"

namespace engine {

class AssetReport;

/// Renders `text` with the font file at `size` pixels in `color`, wrapped and aligned inside
/// `box`, in the fonts `renderer` picks for it. An empty image when the text is empty or no font
/// can be opened; a font file that cannot be opened is told to `report` (logged once a run).
Image renderTrueType(FontRenderer& renderer, const std::string& fontFile, float size, const std::string& text,
                     Color3B color, Size box, HAlign h, VAlign v, AssetReport& report);

}  // namespace engine
