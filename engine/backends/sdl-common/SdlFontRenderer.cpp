/*
 * Opens fonts through SDL_ttf and turns lines of text into pixels. Opening picks a main font and
 * fallbacks for the text, with handles supplied by one process-wide FontLibrary, and wraps the
 * chain for measuring and rendering. A chain without fallbacks hands out SDL_ttf's own surface
 * where its format allows; otherwise the line is put together as an RGBA image, run by run. The
 * library owns the font handles and the chains only borrow them, so a TextFonts must not be used
 * once fontFilesChanged() has closed them.
 */
#include "sdl-common/SdlFontRenderer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

#include "engine/Log.h"
#include "engine/backend/ImageDecoder.h"
#include "font-file/FontChoice.h"
#include "sdl-common/SurfacePixels.h"

namespace engine {

namespace {

struct Image {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;  // rows top to bottom
};

class FontLibrary {
public:
    ~FontLibrary() {
        // Fonts have to be closed while SDL_ttf is still running, hence before TTF_Quit.
        closeAll();
        if (ready_) TTF_Quit();
    }
    void closeAll() {
        for (auto& [key, font] : fonts_)
            if (font) TTF_CloseFont(font);
        // Clearing also forgets the failed opens, so a file that has since appeared is tried
        // again.
        fonts_.clear();
    }
    TTF_Font* open(const std::string& file, int size, const FontRenderer::CannotOpen& cannotOpen) {
        // A failed start leaves ready_ false, so the next open tries again.
        if (!ready_ && !(ready_ = TTF_Init() == 0)) {
            logError(std::string("cannot start the font renderer: ") + TTF_GetError());
            return nullptr;
        }
        auto key = std::make_pair(file, size);
        auto it = fonts_.find(key);
        if (it != fonts_.end()) return it->second;
        TTF_Font* font = TTF_OpenFont(file.c_str(), size);
        // Each size is opened on its own, and one that cannot be is said once.
        if (!font) cannotOpen(file, TTF_GetError());
        // A null result is stored too: later requests for this file and size find it above and
        // return without reporting again.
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

// Whether the font has a glyph for a character.
bool hasGlyph(TTF_Font* font, uint32_t cp) { return TTF_GlyphIsProvided32(font, cp) != 0; }

using Chain = FontChain<TTF_Font*>;
using Run = FontRun<TTF_Font*>;

int widthOf(TTF_Font* font, const std::string& s) {
    int w = 0, h = 0;
    if (s.empty() || TTF_SizeUTF8(font, s.c_str(), &w, &h) != 0) return 0;
    return w;
}

// Adds up the runs just as renderLine places them side by side, so measured and drawn widths
// follow the same split.
int widthOf(const Chain& chain, const std::string& s) {
    if (chain.fallbacks.empty()) return widthOf(chain.main, s);
    int w = 0;
    for (const Run& r : runsOf(chain, s, hasGlyph)) w += widthOf(r.font, r.text);
    return w;
}

Image renderRun(TTF_Font* font, const std::string& text, Color3B color) {
    Image img;
    // Set before anything can fail: an empty or unrenderable run has no width but still has the
    // font's height.
    img.height = TTF_FontHeight(font);
    if (text.empty()) return img;
    SDL_Surface* s = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{color.r, color.g, color.b, 255});
    if (!s) return img;
    DecodedImage pixels = copySurfaceRgba(s);
    SDL_FreeSurface(s);
    if (!pixels.ok()) return img;
    img.width = pixels.width;
    img.height = pixels.height;
    img.rgba = std::move(pixels.rgba);
    return img;
}

// The runs of a line side by side on one baseline.
Image renderLine(const Chain& chain, const std::string& line, Color3B color) {
    if (chain.fallbacks.empty()) return renderRun(chain.main, line, color);
    const std::vector<Run> runs = runsOf(chain, line, hasGlyph);
    // SDL_ttf gives the descent as a negative number, so it is negated to a depth below the
    // baseline. With a main font of 20 and -5 and a fallback of 24 and -4, the line gets ascent
    // 24, descent 5 and height 29, and the main font's runs start at row 24 - 20 = 4.
    int ascent = TTF_FontAscent(chain.main), descent = -TTF_FontDescent(chain.main);
    for (const Run& r : runs) {
        ascent = std::max(ascent, TTF_FontAscent(r.font));
        descent = std::max(descent, -TTF_FontDescent(r.font));
    }
    std::vector<Image> pieces;
    Image out;
    for (const Run& r : runs) {
        pieces.push_back(renderRun(r.font, r.text, color));
        out.width += pieces.back().width;
    }
    out.height = ascent + descent;
    // Zero is fully transparent, which is what remains above and below runs shorter than the line.
    out.rgba.assign(size_t(out.width) * size_t(std::max(0, out.height)) * 4, 0);
    int left = 0;
    for (size_t i = 0; i < runs.size(); ++i) {
        const Image& p = pieces[i];
        const int top = ascent - TTF_FontAscent(runs[i].font);
        for (int y = 0; y < p.height; ++y) {
            // Rows of a piece that fall outside the line's height are cut off rather than written
            // past the buffer.
            if (top + y < 0 || top + y >= out.height) continue;
            std::copy_n(&p.rgba[size_t(y) * size_t(p.width) * 4], size_t(p.width) * 4,
                        &out.rgba[(size_t(top + y) * size_t(out.width) + size_t(left)) * 4]);
        }
        left += p.width;
    }
    return out;
}

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};

// A line as it was rendered: SDL_ttf's own surface (drawn into the label's picture from there,
// with no copy of its own), or a picture put together from runs of several fonts.
struct SdlLine final : RenderedLine {
    // Whichever member is filled owns the memory that `pixels` points to, so the pixels last as
    // long as the line object.
    std::unique_ptr<SDL_Surface, SurfaceDeleter> surface;
    Image image;
};

class SdlTextFonts final : public TextFonts {
public:
    explicit SdlTextFonts(Chain chain) : chain_(std::move(chain)) {}
    int lineSkip() const override { return TTF_FontLineSkip(chain_.main); }
    int width(const std::string& line) const override { return widthOf(chain_, line); }
    std::unique_ptr<RenderedLine> render(const std::string& line, Color3B color) const override {
        auto out = std::make_unique<SdlLine>();
        if (chain_.fallbacks.empty() && !line.empty()) {
            out->surface.reset(
                TTF_RenderUTF8_Blended(chain_.main, line.c_str(), SDL_Color{color.r, color.g, color.b, 255}));
            if (out->surface && out->surface->format->format == SDL_PIXELFORMAT_ARGB8888) {
                const SDL_Surface* s = out->surface.get();
                out->pixels = static_cast<const uint8_t*>(s->pixels);
                out->stride = size_t(s->pitch);
                out->width = s->w;
                out->height = s->h;
                // Tells the reader that these are ARGB words and not RGBA bytes. The stride is the
                // surface's pitch, which may be wider than four bytes per pixel.
                out->argb32 = true;
                return out;
            }
            // No surface, or one in another format: the line is rendered again below, where the
            // pixels are converted to RGBA.
            out->surface.reset();
        }
        out->image = renderLine(chain_, line, color);
        out->pixels = out->image.rgba.data();
        out->stride = size_t(out->image.width) * 4;
        out->width = out->image.width;
        out->height = out->image.height;
        return out;
    }

private:
    Chain chain_;
};

class SdlFontRenderer final : public FontRenderer {
public:
    std::unique_ptr<TextFonts> open(const std::string& file, int px, const std::string& text,
                                    const CannotOpen& cannotOpen) override {
        Chain chain = pickFonts<TTF_Font*>(
            file, text, [&](const std::string& f) { return library().open(f, px, cannotOpen); }, hasGlyph);
        // Without a main font there is nothing to measure or draw with, so the caller gets null.
        if (!chain.main) return nullptr;
        return std::make_unique<SdlTextFonts>(std::move(chain));
    }
    void fontFilesChanged() override { library().closeAll(); }
};

}  // namespace

FontRenderer& sdlFontRenderer() {
    static SdlFontRenderer renderer;
    return renderer;
}

}  // namespace engine
