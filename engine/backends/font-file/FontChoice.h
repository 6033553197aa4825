#pragma once
// How a font renderer picks the fonts for a text and cuts a line into runs of one font each,
// whatever holds and draws the fonts (SDL_ttf on the desktop, the browser in the page).
// `Font` is a handle that is false when no font opened; `has(font, codePoint)` tells whether
// the font has a glyph for it.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Utf8.h"
#include "engine/backend/Fonts.h"

namespace engine {

/// A font and the fonts that stand in for it, character by character, where it lacks a glyph.
template <class Font>
struct FontChain {
    Font main{};
    std::vector<Font> fallbacks;
};

template <class Font>
struct FontRun {
    Font font;
    std::string text;
};

/// Whether `font` has every character of `text` past ASCII.
template <class Font, class Has>
bool coversText(const Font& font, const std::string& text, const Has& has) {
    for (const CodePoint& cp : decodeUtf8(text))
        if (cp.value >= 0x80 && !has(font, cp.value)) return false;
    return true;
}

/// FontRenderer::open's choice; `open(file)` gives the file's font, or a false one.
template <class Font, class Open, class Has>
FontChain<Font> pickFonts(const std::string& file, const std::string& text, const Open& open, const Has& has) {
    FontChain<Font> chain;
    chain.main = open(file);
    if (!chain.main && file != kSystemFontFile) chain.main = open(kSystemFontFile);
    if (!chain.main || coversText(chain.main, text, has)) return chain;
    Font cjk = open(kCjkFallbackFile);
    if (cjk && coversText(cjk, text, has)) {
        chain.main = cjk;
        return chain;
    }
    for (const char* f : {kCjkFallbackFile, kEmojiFallbackFile})
        if (Font font = open(f)) chain.fallbacks.push_back(font);
    return chain;
}

// Joiners and variation selectors shape the characters around them; alone they draw nothing,
// so where no font has them they are left out instead of showing a box.
inline bool isFormatMark(uint32_t cp) { return cp == 0x200D || (cp >= 0xFE00 && cp <= 0xFE0F); }

/// The text cut into pieces of one font each.
template <class Font, class Has>
std::vector<FontRun<Font>> runsOf(const FontChain<Font>& chain, const std::string& text, const Has& has) {
    std::vector<FontRun<Font>> runs;
    for (const CodePoint& cp : decodeUtf8(text)) {
        Font font = chain.main;
        if (cp.value >= 0x80 && !has(font, cp.value)) {
            auto it = std::find_if(chain.fallbacks.begin(), chain.fallbacks.end(),
                                   [&](const Font& f) { return has(f, cp.value); });
            if (it != chain.fallbacks.end()) font = *it;
            else if (isFormatMark(cp.value)) continue;
        }
        if (runs.empty() || runs.back().font != font) runs.push_back({font, ""});
        runs.back().text += std::string(cp.bytes);
    }
    return runs;
}

}  // namespace engine
