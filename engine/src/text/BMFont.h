#pragma once
// Bitmap fonts in the BMFont text format (.fnt + page images). The .fnt comes from outside:
// every number is range-checked and a glyph outside its page is dropped, never read past.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Label.h"
#include "engine/Texture.h"
#include "text/TextLayout.h"

namespace engine {

class NodeContext;

struct BMGlyph {
    int x = 0, y = 0, width = 0, height = 0, xoffset = 0, yoffset = 0, xadvance = 0, page = 0;
};

struct BMFont {
    int lineHeight = 0, base = 0;
    std::vector<TexturePtr> pages;  ///< null where a page image is missing
    std::map<uint32_t, BMGlyph> glyphs;
    std::map<std::pair<uint32_t, uint32_t>, int> kerning;
};

/// Parses .fnt text; page image names are resolved relative to `fntName`'s folder and loaded
/// through `textures`. Problems are logged once; what is usable is kept.
std::shared_ptr<BMFont> parseBMFont(const std::string& fntName, const std::string& text, TextureCache& textures);

/// The parsed font of an asset name (cached), found and reported through `context`, or null
/// when the file is missing or unusable.
std::shared_ptr<BMFont> loadBMFont(const std::string& fntName, NodeContext& context);

Image renderBMFont(const BMFont& font, const std::string& text, Color3B color, Size box, HAlign h,
                   VAlign v);

}  // namespace engine
