/*
 * Draws and measures text with the browser's canvas, one font file at a time registered as a font
 * face under its own family name. BrowserFontRenderer picks a chain of fonts for a text through
 * the shared FontFaces cache and hands back a BrowserTextFonts, which splits each line into runs
 * by font, measures them and draws them side by side. The JavaScript helpers share one canvas and
 * its current font, so js_text_font must come before measuring or drawing. loadFontFiles rereads
 * files and reports through a numbered callback once the browser has settled them.
 */
#include "BrowserFontRenderer.h"

#include <emscripten.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <utility>

#include "font-file/FontChoice.h"
#include "font-file/FontFile.h"

namespace engine::web {

namespace {

// The face of one file under a family of its own. Faces are never reused for another file's
// bytes, so a family always names the same glyphs.
EM_JS(int, js_add_face, (const char* family, const uint8_t* bytes, size_t size), {
    const name = UTF8ToString(family);
    const face = new FontFace(name, HEAPU8.slice(bytes, bytes + size));
    if (face.status === "error") return 0;
    document.fonts.add(face);
    if (!Module.playroomFaces) Module.playroomFaces = {};
    Module.playroomFaces[name] = face;
    return 1;
});

// Undoes js_add_face; a family that is not registered is ignored.
EM_JS(void, js_drop_face, (const char* family), {
    const name = UTF8ToString(family);
    if (Module.playroomFaces && Module.playroomFaces[name]) {
        document.fonts.delete(Module.playroomFaces[name]);
        delete Module.playroomFaces[name];
    }
});

// Calls back once every face named is loaded (or failed to).
EM_JS(void, js_when_faces_loaded, (const char* familiesJson, int token), {
    const faces = Module.playroomFaces || {};
    const loads = JSON.parse(UTF8ToString(familiesJson)).map((name) => faces[name] ? faces[name].loaded : null);
    Promise.allSettled(loads).then(() => Module._playroom_web_font_faces_loaded(token));
});

// One canvas that reads back cheaply, kept for every label; its font is set only when it
// changes.
EM_JS(void, js_text_font, (const char* family, int px), {
    if (!Module.playroomText) {
        const canvas = typeof OffscreenCanvas !== "undefined" ? new OffscreenCanvas(256, 64) : document.createElement("canvas");
        // The empty font string matches no real one, so the first js_text_font call always sets
        // the context's font.
        Module.playroomText = { canvas, context: canvas.getContext("2d", { willReadFrequently: true }), font: "" };
    }
    const text = Module.playroomText;
    const font = px + "px \"" + UTF8ToString(family) + "\"";
    if (text.font !== font) {
        // For 24 pixels and family "playroom a.ttf 1" the string is 24px "playroom a.ttf 1"; the
        // quotes are needed because the name has spaces.
        text.context.font = font;
        text.font = font;
    }
});

// The width SDL_ttf gives a line: its advance, or its ink where that reaches further.
EM_JS(double, js_text_width, (const char* utf8), {
    const m = Module.playroomText.context.measureText(UTF8ToString(utf8));
    return Math.round(Math.max(m.width, m.actualBoundingBoxRight) + Math.max(0, m.actualBoundingBoxLeft));
});

// The canvas only grows: at 256x64, a 300x40 line makes it 300x64. Call this before js_text_font
// for the line's first run, since growing discards the font.
EM_JS(void, js_begin_line, (int width, int height), {
    const text = Module.playroomText;
    if (text.canvas.width < width || text.canvas.height < height) {
        text.canvas.width = Math.max(text.canvas.width, width);
        text.canvas.height = Math.max(text.canvas.height, height);
        text.font = "";  // a resized canvas forgets its state
    }
    text.context.clearRect(0, 0, width, height);
});

// Ink that reaches left of the origin is shifted right by that overhang, which js_text_width has
// counted too, so it does not run into the previous run. The black fill is arbitrary, as only
// alpha is read back.
EM_JS(void, js_draw_run, (const char* utf8, double x, int baseline), {
    const context = Module.playroomText.context;
    const s = UTF8ToString(utf8);
    context.fillStyle = "#000";
    context.fillText(s, x + Math.max(0, context.measureText(s).actualBoundingBoxLeft), baseline);
});

// The line's coverage as the alpha of `color`, rows top to bottom.
EM_JS(void, js_end_line, (uint8_t* out, int width, int height, int r, int g, int b), {
    const coverage = Module.playroomText.context.getImageData(0, 0, width, height).data;
    const n = width * height * 4;
    for (let i = 0; i < n; i += 4) {
        // Colour is not multiplied by alpha: red at coverage 128 becomes 255, 0, 0, 128. The
        // buffer at `out` must hold width x height x 4 bytes.
        HEAPU8[out + i] = r;
        HEAPU8[out + i + 1] = g;
        HEAPU8[out + i + 2] = b;
        HEAPU8[out + i + 3] = coverage[i + 3];
    }
});

// Wider than this, a line's picture is cut: a canvas much wider cannot be read back.
constexpr int kMaxLineWidth = 16384;

// A font file as the browser holds it: empty `family` when it could not be opened (`why`).
struct OpenFont {
    std::string family, why;
    // Holds a value whenever `family` is set, which hasGlyph and the metrics calls rely on.
    std::optional<FontFile> file;
    // The face leaves the browser with the last holder of this font, not when the cache forgets
    // it.
    ~OpenFont() {
        if (!family.empty()) js_drop_face(family.c_str());
    }
};

// Caches fonts by path, failures included, so a bad file is not read again until it is forgotten.
// Forgetting drops only the cache's share; text fonts already handed out keep drawing with theirs.
class FontFaces {
public:
    std::shared_ptr<const OpenFont> at(const std::string& path) {
        auto it = fonts_.find(path);
        if (it != fonts_.end()) return it->second;
        return fonts_[path] = open(path);
    }
    void forget(const std::string& path) { fonts_.erase(path); }
    void forgetAll() { fonts_.clear(); }

private:
    std::shared_ptr<const OpenFont> open(const std::string& path) {
        auto font = std::make_shared<OpenFont>();
        std::ifstream in(path, std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(in), {}};
        // A file that cannot be opened fails without reaching end of file and stops here; an empty
        // one goes on to FontFile::read.
        if (!in.good() && !in.eof()) {
            font->why = "the file cannot be read";
            return font;
        }
        std::string why;
        font->file = FontFile::read(bytes, why);
        if (!font->file) {
            font->why = "a damaged or unknown font file (" + why + ")";
            return font;
        }
        const std::string family = familyFor(path);
        // js_add_face copies the bytes out of the heap, so `bytes` may be freed on return.
        if (!js_add_face(family.c_str(), reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size())) {
            font->why = "the browser cannot read this font";
            font->file.reset();
            return font;
        }
        // Set last, so the destructor drops a face only if one was added.
        font->family = family;
        return font;
    }

    // A name of its own for each file read, after the file (as the page's tools show it).
    std::string familyFor(const std::string& path) {
        // With no slash, find_last_of gives npos, and adding 1 wraps to 0, which keeps the whole
        // path.
        std::string name = path.substr(path.find_last_of('/') + 1);
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '-' && c != '_') c = '-';
        // "fonts/My Font.ttf" read first becomes "playroom My-Font.ttf 1", and a second read ends
        // in 2. Replacing other characters also keeps quotes and backslashes out of the CSS and
        // JSON strings built from the name.
        return "playroom " + name + " " + std::to_string(++families_);
    }

    std::map<std::string, std::shared_ptr<const OpenFont>> fonts_;
    // Only counts up, even across forgetAll, so no family name comes back.
    int families_ = 0;
};

// The one cache, shared by the renderer and loadFontFiles, so that fonts loaded ahead are the ones
// labels find.
FontFaces& faces() {
    static FontFaces instance;
    return instance;
}

using Font = std::shared_ptr<const OpenFont>;

bool opened(const Font& f) { return !f->family.empty(); }

// Takes only an opened font, since it reads `file` unchecked.
bool hasGlyph(const Font& font, uint32_t cp) { return font->file->has(cp); }

// A font chain at one pixel size. It shares ownership of its fonts, so their faces stay registered
// for as long as it lives.
class BrowserTextFonts final : public TextFonts {
public:
    BrowserTextFonts(int px, FontChain<Font> chain) : px_(px), chain_(std::move(chain)) {}

    int lineSkip() const override { return chain_.main->file->metricsAt(px_).lineSkip; }

    // Adds up the same rounded run widths that render uses, so a measured line matches its picture
    // up to kMaxLineWidth.
    int width(const std::string& line) const override {
        int w = 0;
        for (const FontRun<Font>& r : runsOf(line)) w += widthOf(*r.font, r.text);
        return w;
    }

    std::unique_ptr<RenderedLine> render(const std::string& line, Color3B color) const override {
        const std::vector<FontRun<Font>> runs = runsOf(line);
        // Metrics give descent as a negative number, hence the sign changes. With main 20/-5 and a
        // fallback run 24/-6, the baseline lies 24 down and the height is 30.
        const FontMetrics main = chain_.main->file->metricsAt(px_);
        // The runs side by side on one baseline, below the tallest of their fonts.
        int ascent = main.ascent, descent = -main.descent, width = 0;
        std::vector<int> widths;
        for (const FontRun<Font>& r : runs) {
            const FontMetrics m = r.font->file->metricsAt(px_);
            ascent = std::max(ascent, m.ascent);
            descent = std::max(descent, -m.descent);
            widths.push_back(widthOf(*r.font, r.text));
            width += widths.back();
        }
        auto out = std::make_unique<Line>();
        // The test is on the chain, not on the runs: once fallbacks exist, height is ascent plus
        // descent even for a line that uses only the main font.
        out->height = chain_.fallbacks.empty() ? main.height : ascent + descent;
        out->width = std::min(width, kMaxLineWidth);
        out->pixels_.assign(size_t(out->width) * size_t(out->height) * 4, 0);
        // An empty line keeps its height with no pixels; the canvas cannot read back an area of
        // zero width.
        if (out->width > 0 && out->height > 0) {
            js_begin_line(out->width, out->height);
            int left = 0;
            for (size_t i = 0; i < runs.size(); ++i) {
                // Needed for every run: measuring left the last run's font set, and js_begin_line
                // may have cleared it.
                js_text_font(runs[i].font->family.c_str(), px_);
                js_draw_run(runs[i].text.c_str(), left, ascent);
                left += widths[i];
            }
            js_end_line(out->pixels_.data(), out->width, out->height, color.r, color.g, color.b);
        }
        // Points into the line's own vector, so it is valid only while the returned object lives
        // and pixels_ is not resized.
        out->pixels = out->pixels_.data();
        out->stride = size_t(out->width) * 4;
        return out;
    }

private:
    struct Line final : RenderedLine {
        std::vector<uint8_t> pixels_;
    };

    int widthOf(const OpenFont& font, const std::string& s) const {
        if (s.empty()) return 0;
        // Also creates the canvas on first use, which js_text_width takes for granted.
        js_text_font(font.family.c_str(), px_);
        return int(js_text_width(s.c_str()));
    }

    std::vector<FontRun<Font>> runsOf(const std::string& line) const {
        // With no fallback to turn to, the whole line is one run, including characters the main
        // font lacks.
        if (chain_.fallbacks.empty()) return {{chain_.main, line}};
        return engine::runsOf(chain_, line, hasGlyph);
    }

    int px_;
    FontChain<Font> chain_;
};

class BrowserFontRenderer final : public FontRenderer {
public:
    std::unique_ptr<TextFonts> open(const std::string& file, int px, const std::string& text,
                                    const CannotOpen& cannotOpen) override {
        FontChain<Font> chain = pickFonts<Font>(
            file, text, [&](const std::string& f) { return font(f, px, cannotOpen); }, hasGlyph);
        // Nothing usable was found for the main font, and the caller gets null.
        if (!chain.main) return nullptr;
        return std::make_unique<BrowserTextFonts>(px, std::move(chain));
    }

    // Clearing told_ as well lets a file that still cannot be opened be reported again.
    void fontFilesChanged() override {
        faces().forgetAll();
        told_.clear();
    }

private:
    // The file's font, or none when it cannot be opened, which is said once for each size (as
    // SDL_ttf's renderer says it).
    Font font(const std::string& file, int px, const CannotOpen& cannotOpen) {
        Font f = faces().at(file);
        if (opened(f)) return f;
        if (told_.insert({file, px}).second) cannotOpen(file, f->why);
        return nullptr;
    }

    std::set<std::pair<std::string, int>> told_;
};

// Callbacks of loads still under way, by the token passed through JavaScript and back.
std::map<int, std::function<void()>> waiting;
int tokens = 0;

}  // namespace

FontRenderer& browserFontRenderer() {
    static BrowserFontRenderer renderer;
    return renderer;
}

bool isFontFile(const std::string& path) {
    auto endsWith = [&](const char* ext) {
        const std::string e(ext);
        // Compares backwards from the end, lowering only the path's letters, so "A.TTF" matches
        // while `ext` must be lower case. The size check keeps the comparison inside the path.
        return path.size() >= e.size() && std::equal(e.rbegin(), e.rend(), path.rbegin(),
                                                     [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); });
    };
    return endsWith(".ttf") || endsWith(".ttc") || endsWith(".otf");
}

// Meant to be called repeatedly. The first call returns false even with no files to load, because
// the promise behind `ready` settles only after control returns to the browser.
bool startFontsLoaded() {
    static enum { NotAsked, Loading, Loaded } state = NotAsked;
    if (state == NotAsked) {
        state = Loading;
        std::vector<std::string> files;
        for (const char* f : {kSystemFontFile, kCjkFallbackFile, kEmojiFallbackFile})
            if (std::ifstream(f)) files.push_back(f);
        loadFontFiles(files, [] { state = Loaded; });
    }
    return state == Loaded;
}

void loadFontFiles(const std::vector<std::string>& paths, std::function<void()> ready) {
    std::string families = "[";
    for (const std::string& path : paths) {
        // Forgetting first forces a fresh read under a new family, so changed bytes never appear
        // under an old name.
        faces().forget(path);
        const Font f = faces().at(path);
        // A file that cannot be opened is skipped without holding up `ready`; if none open, the
        // list is "[]" and the callback still comes.
        if (!opened(f)) continue;
        if (families.size() > 1) families += ',';
        families += '"' + f->family + '"';
    }
    families += ']';
    const int token = ++tokens;
    waiting[token] = std::move(ready);
    js_when_faces_loaded(families.c_str(), token);
}

}  // namespace engine::web

extern "C" EMSCRIPTEN_KEEPALIVE void playroom_web_font_faces_loaded(int token) {
    auto& waiting = engine::web::waiting;
    auto it = waiting.find(token);
    if (it == waiting.end()) return;
    std::function<void()> ready = std::move(it->second);
    // The entry is removed before the callback runs, so the callback may itself call loadFontFiles
    // and change the map.
    waiting.erase(it);
    if (ready) ready();
}
