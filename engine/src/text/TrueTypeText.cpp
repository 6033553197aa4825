/*
 * Turns a string into a picture through SDL_ttf. renderTrueType() settles on one font for the
 * whole text, has breakLines() wrap it by widths measured in that font, renders each line to its
 * own image and leaves stacking and alignment to composeLines(). The fonts come from one shared
 * library that opens them on demand and owns them, so code that gets a font pointer here must not
 * close it.
 */
#include "text/TrueTypeText.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "assets/ImageDecoder.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "text/Utf8.h"

namespace engine {

namespace {

class FontLibrary {
public:
    // Fonts are closed before TTF_Quit(), since they must not outlive the library; null entries
    // stand for opens that failed.
    ~FontLibrary() {
        for (auto& [key, font] : fonts_)
            if (font) TTF_CloseFont(font);
        if (ready_) TTF_Quit();
    }
    TTF_Font* open(const std::string& file, int size) {
        if (!ready_ && !(ready_ = TTF_Init() == 0)) {
            logError(std::string("cannot start the font renderer: ") + TTF_GetError());
            return nullptr;
        }
        auto key = std::make_pair(file, size);
        auto it = fonts_.find(key);
        if (it != fonts_.end()) return it->second;
        TTF_Font* font = TTF_OpenFont(file.c_str(), size);
        // Each size is opened on its own; a file that cannot be opened is said once.
        if (!font && (!Runtime::exists() || Runtime::current().firstReport("font file " + file)))
            logError("cannot open font " + file + ": " + TTF_GetError());
        // A failed open is stored as null too, so the same file and size is not tried again.
        return fonts_[key] = font;
    }

private:
    bool ready_ = false;
    std::map<std::pair<std::string, int>, TTF_Font*> fonts_;
};

FontLibrary& library() {
    static FontLibrary lib;
    return lib;
}

bool coversText(TTF_Font* font, const std::string& text) {
    // ASCII is taken as present without asking the font, so plain English text needs no glyph
    // lookups.
    for (const CodePoint& cp : decodeUtf8(text))
        if (cp.value >= 0x80 && !TTF_GlyphIsProvided32(font, cp.value)) return false;
    return true;
}

int widthOf(TTF_Font* font, const std::string& s) {
    int w = 0, h = 0;
    if (s.empty() || TTF_SizeUTF8(font, s.c_str(), &w, &h) != 0) return 0;
    return w;
}

Image renderLine(TTF_Font* font, const std::string& line, Color3B color) {
    Image img;
    img.height = TTF_FontHeight(font);
    // An empty line keeps the font's height at zero width, so a blank last line still counts
    // towards the text's height.
    if (line.empty()) return img;
    SDL_Surface* s = TTF_RenderUTF8_Blended(font, line.c_str(), SDL_Color{color.r, color.g, color.b, 255});
    if (!s) return img;
    DecodedImage pixels = copySurfaceRgba(s);
    SDL_FreeSurface(s);
    if (!pixels.ok()) return img;
    img.width = pixels.width;
    img.height = pixels.height;
    img.rgba = std::move(pixels.rgba);
    return img;
}

TTF_Font* pickFont(const std::string& file, int px, const std::string& text) {
    TTF_Font* font = library().open(file, px);
    if (!font && file != kSystemFontFile) font = library().open(kSystemFontFile, px);
    if (!font || coversText(font, text)) return font;
    TTF_Font* cjk = library().open(kCjkFallbackFile, px);
    // The fallback is used only when it covers the whole text; otherwise the first font stays.
    return cjk && coversText(cjk, text) ? cjk : font;
}

}  // namespace

Image renderTrueType(const std::string& fontFile, float size, const std::string& text, Color3B color,
                     Size box, HAlign h, VAlign v) {
    const int px = std::clamp(int(std::lround(size)), 1, 512);
    TTF_Font* font = pickFont(fontFile, px, text);
    if (!font || (text.empty() && box.width <= 0 && box.height <= 0)) return {};
    auto measure = [font](const std::string& s) { return widthOf(font, s); };
    std::vector<Image> lines;
    // The wrap width drops its fraction while the picture rounds up: a box 100.5 wide wraps at 100
    // and comes out 101 pixels wide.
    for (const std::string& line : breakLines(text, int(box.width), measure))
        lines.push_back(renderLine(font, line, color));
    return composeLines(lines, TTF_FontLineSkip(font), box, h, v);
}

}  // namespace engine
