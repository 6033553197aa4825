/*
 * Turns BMFont text files into glyph tables and draws strings with them. loadBMFont caches parsed
 * fonts by resolved path and calls parseBMFont for a new one, which range-checks the numbers,
 * loads the page images and keeps the glyphs that lie inside their page. renderBMFont breaks the
 * text into lines measured by penWidth, has renderLine copy the tinted glyph pixels, and hands the
 * line images to composeLines. Drawing relies on the parser's page checks and does not repeat
 * them.
 */
#include "text/BMFont.h"

#include <algorithm>
#include <charconv>
#include <sstream>

#include "core/NodeContext.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Texture.h"
#include "engine/Utf8.h"
#include "runtime/AssetReport.h"

namespace engine {

namespace {

constexpr int kMaxPages = 16;
constexpr int kMaxSide = 2048;
constexpr int kMaxLineHeight = 1024;
constexpr int kMaxLineWidth = 8192;  // caps what a hostile advance can make us allocate
constexpr size_t kMaxGlyphs = 65536;

// "key=value key2="quoted value"" pairs after the tag of a line.
std::map<std::string, std::string> fieldsOf(const std::string& line, std::string& tag) {
    // For the line "char id=65 x=10" the tag is "char" and the map holds id=65 and x=10; a line
    // with no blank is all tag and gives an empty map.
    std::map<std::string, std::string> out;
    size_t i = line.find_first_of(" \t");
    tag = line.substr(0, i);
    while (i != std::string::npos && i < line.size()) {
        i = line.find_first_not_of(" \t\r", i);
        if (i == std::string::npos) break;
        const size_t eq = line.find('=', i);
        if (eq == std::string::npos) break;
        std::string key = line.substr(i, eq - i);
        std::string value;
        size_t end;
        if (eq + 1 < line.size() && line[eq + 1] == '"') {
            end = line.find('"', eq + 2);
            value = line.substr(eq + 2, end == std::string::npos ? std::string::npos : end - eq - 2);
            if (end != std::string::npos) ++end;
        } else {
            end = line.find_first_of(" \t\r", eq + 1);
            value = line.substr(eq + 1, end == std::string::npos ? std::string::npos : end - eq - 1);
        }
        out[key] = value;
        i = end;
    }
    return out;
}

bool intField(const std::map<std::string, std::string>& f, const char* key, int lo, int hi, int& out) {
    auto it = f.find(key);
    if (it == f.end()) return false;
    int v = 0;
    const auto* b = it->second.data();
    const auto r = std::from_chars(b, b + it->second.size(), v);
    // The output is written only on success, so a missing, malformed or out-of-range field leaves
    // the caller's default in place.
    if (r.ec != std::errc() || v < lo || v > hi) return false;
    out = v;
    return true;
}

// A page name may not leave the font's folder.
bool safePageName(const std::string& name) {
    if (name.empty() || name.front() == '/' || name.find('\\') != std::string::npos) return false;
    // Only a whole part equal to ".." is refused: "img/../a.png" fails, while "img/a..b.png"
    // passes.
    std::stringstream ss(name);
    for (std::string part; std::getline(ss, part, '/');)
        if (part == "..") return false;
    return true;
}

bool glyphFits(const BMGlyph& g, const BMFont& font) {
    if (g.page < 0 || g.page >= int(font.pages.size()) || !font.pages[size_t(g.page)]) return false;
    const Texture& t = *font.pages[size_t(g.page)];
    // Position and size were limited to 0..2048 at parsing, so the sums cannot overflow. On a page
    // 256 wide, x 250 with width 6 fits and width 7 does not.
    return g.x + g.width <= t.width() && g.y + g.height <= t.height();
}

}  // namespace

std::shared_ptr<BMFont> parseBMFont(const std::string& fntName, const std::string& text, TextureCache& textures) {
    auto font = std::make_shared<BMFont>();
    // Keeps the trailing slash: "fonts/a.fnt" gives "fonts/". Without a slash rfind returns npos,
    // npos + 1 wraps to 0 and the folder is empty.
    const std::string dir = fntName.substr(0, fntName.rfind('/') + 1);
    int bad = 0;
    std::vector<BMGlyph> pendingGlyphs;
    std::vector<uint32_t> pendingIds;
    std::stringstream in(text);
    for (std::string line; std::getline(in, line);) {
        std::string tag;
        const auto f = fieldsOf(line, tag);
        if (tag == "common") {
            if (!intField(f, "lineHeight", 1, kMaxLineHeight, font->lineHeight)) ++bad;
            intField(f, "base", 0, kMaxSide, font->base);
        } else if (tag == "page") {
            int id = -1;
            auto file = f.find("file");
            if (!intField(f, "id", 0, kMaxPages - 1, id) || file == f.end() || !safePageName(file->second)) {
                ++bad;
                continue;
            }
            // Pages may come in any order: id 2 first makes three slots, with 0 and 1 null until
            // their own lines fill them.
            if (font->pages.size() <= size_t(id)) font->pages.resize(size_t(id) + 1);
            font->pages[size_t(id)] = textures.load(dir + file->second);
        } else if (tag == "char") {
            int id = 0;
            BMGlyph g;
            const bool ok = intField(f, "id", 0, 0x10FFFF, id) && intField(f, "x", 0, kMaxSide, g.x) &&
                            intField(f, "y", 0, kMaxSide, g.y) &&
                            intField(f, "width", 0, kMaxSide, g.width) &&
                            intField(f, "height", 0, kMaxSide, g.height) &&
                            intField(f, "xoffset", -kMaxSide, kMaxSide, g.xoffset) &&
                            intField(f, "yoffset", -kMaxSide, kMaxSide, g.yoffset) &&
                            intField(f, "xadvance", -kMaxSide, kMaxSide, g.xadvance);
            // Left out of the check above: a char line without a page field stays on page 0.
            intField(f, "page", 0, kMaxPages - 1, g.page);
            if (!ok || pendingGlyphs.size() >= kMaxGlyphs) {
                ++bad;
                continue;
            }
            pendingGlyphs.push_back(g);
            pendingIds.push_back(uint32_t(id));
        } else if (tag == "kerning") {
            int first = 0, second = 0, amount = 0;
            if (intField(f, "first", 0, 0x10FFFF, first) && intField(f, "second", 0, 0x10FFFF, second) &&
                intField(f, "amount", -kMaxSide, kMaxSide, amount) && font->kerning.size() < kMaxGlyphs)
                font->kerning[{uint32_t(first), uint32_t(second)}] = amount;
            else ++bad;
        }
    }
    // Glyphs are checked against their pages once all pages are known.
    for (size_t i = 0; i < pendingGlyphs.size(); ++i) {
        if (glyphFits(pendingGlyphs[i], *font)) font->glyphs[pendingIds[i]] = pendingGlyphs[i];
        else ++bad;
    }
    // Still 0 when no common line gave a valid height; renderLine uses it as the image height, so
    // such a font cannot be drawn.
    if (font->lineHeight <= 0) {
        logWarning("bitmap font " + fntName + " has no usable line height");
        return nullptr;
    }
    if (bad) logWarning("bitmap font " + fntName + ": " + std::to_string(bad) + " unusable entries skipped");
    return font;
}

std::shared_ptr<BMFont> loadBMFont(const std::string& fntName, NodeContext& context) {
    // By file, not by asset name: another asset pack has other fonts under the same names. An
    // unusable file is remembered too, so it is not parsed (and logged) at every text change.
    static std::map<std::string, std::shared_ptr<BMFont>> parsed;
    const std::string path = context.files().fullPath(fntName);
    if (auto it = parsed.find(path); !path.empty() && it != parsed.end()) return it->second;
    std::string text;
    if (path.empty() || !context.files().readAll(path, text)) {
        // A missing file is not put in the cache, so the next call looks for it and reports it
        // again.
        context.assetReport().missing(fntName, "bitmap font " + fntName, "missing asset " + fntName + " (not found)");
        return nullptr;
    }
    return parsed[path] = parseBMFont(fntName, text, context.textures());
}

namespace {

int penWidth(const BMFont& font, const std::string& line) {
    int pen = 0, right = 0;
    uint32_t prev = 0;
    for (const CodePoint& cp : decodeUtf8(line)) {
        auto g = font.glyphs.find(cp.value);
        // Characters the font lacks take no room and leave prev alone, so kerning applies between
        // the glyphs on either side. renderLine must move the pen the same way, or its image would
        // not match the width measured here.
        if (g == font.glyphs.end()) continue;
        auto k = font.kerning.find({prev, cp.value});
        if (k != font.kerning.end()) pen += k->second;
        // A glyph may reach past its advance: xoffset 2, width 10 and xadvance 8 give right 12 but
        // pen 8, so a line of that one glyph is 12 wide.
        right = std::max(right, pen + g->second.xoffset + g->second.width);
        pen += g->second.xadvance;
        prev = cp.value;
    }
    return std::max(0, std::max(pen, right));
}

Image renderLine(const BMFont& font, const std::string& line, Color3B color) {
    Image img;
    img.width = std::min(kMaxLineWidth, penWidth(font, line));
    img.height = font.lineHeight;
    img.rgba.assign(size_t(img.width) * size_t(img.height) * 4, 0);
    int pen = 0;
    uint32_t prev = 0;
    for (const CodePoint& cp : decodeUtf8(line)) {
        auto it = font.glyphs.find(cp.value);
        if (it == font.glyphs.end()) continue;
        const BMGlyph& g = it->second;
        auto k = font.kerning.find({prev, cp.value});
        if (k != font.kerning.end()) pen += k->second;
        const Texture& page = *font.pages[size_t(g.page)];
        const std::vector<uint8_t>& pagePixels = page.pixels();
        for (int y = 0; y < g.height; ++y) {
            const int dy = g.yoffset + y;
            // Rows outside the line are cut: with a line height of 20, a glyph at yoffset 18 with
            // height 5 shows only its first two rows.
            if (dy < 0 || dy >= img.height) continue;
            for (int x = 0; x < g.width; ++x) {
                const int dx = pen + g.xoffset + x;
                if (dx < 0 || dx >= img.width) continue;
                const uint8_t* s = &pagePixels[(size_t(g.y + y) * size_t(page.width()) + size_t(g.x + x)) * 4];
                uint8_t* d = &img.rgba[(size_t(dy) * size_t(img.width) + size_t(dx)) * 4];
                // Where glyphs overlap, the pixel with the higher alpha stays instead of being
                // blended, and a tie keeps the earlier one; fully transparent source pixels are
                // skipped by the same test.
                if (s[3] <= d[3]) continue;
                // Tints by multiplying: page value 200 with colour 128 gives 25600 / 255 = 100,
                // and page value 255 gives the colour itself.
                d[0] = uint8_t(s[0] * color.r / 255);
                d[1] = uint8_t(s[1] * color.g / 255);
                d[2] = uint8_t(s[2] * color.b / 255);
                d[3] = s[3];
            }
        }
        pen += g.xadvance;
        prev = cp.value;
    }
    return img;
}

}  // namespace

Image renderBMFont(const BMFont& font, const std::string& text, Color3B color, Size box, HAlign h,
                   VAlign v) {
    if (text.empty() && box.width <= 0 && box.height <= 0) return {};
    // Line breaking gets the same measure that renderLine sizes its image with, so both agree on a
    // line's width.
    auto measure = [&font](const std::string& s) { return penWidth(font, s); };
    std::vector<Image> lines;
    for (const std::string& line : breakLines(text, int(box.width), measure))
        lines.push_back(renderLine(font, line, color));
    return composeLines(std::move(lines), font.lineHeight, box, h, v);
}

}  // namespace engine
