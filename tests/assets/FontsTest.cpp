// The TrueType font opens and has every character its labels show; the bitmap fonts parse and
// stay inside their page images.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "AssetPack.h"
#include "engine/TextStore.h"

using namespace assets_test;

namespace {

// "key=value" fields of one BMFont line (values may be quoted).
std::map<std::string, std::string> fields(const std::string& line) {
    std::map<std::string, std::string> out;
    std::istringstream in(line);
    std::string token;
    in >> token;  // the tag
    while (in >> token) {
        const auto eq = token.find('=');
        if (eq == std::string::npos) continue;
        std::string value = token.substr(eq + 1);
        // Removes the first and last character, turning "num.png" in quotes into the bare name.
        // Tokens are split at whitespace, so a quoted value must not contain a space.
        if (!value.empty() && value.front() == '"') value = value.substr(1, value.size() - 2);
        out[token.substr(0, eq)] = value;
    }
    return out;
}

// With no space in the line, find gives npos and the whole line is the tag.
std::string tagOf(const std::string& line) { return line.substr(0, line.find(' ')); }

}  // namespace

TEST(Fonts, TrueTypeFontCoversTheTextsItShows) {
    // The fatal assertions stop the test early, because the later calls need the library, the font
    // and the loaded texts.
    ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
    TTF_Font* font = TTF_OpenFont(packPath("fonts/huawenyuanti.ttf").c_str(), 64);
    ASSERT_NE(font, nullptr) << TTF_GetError();
    engine::TextStore texts;
    ASSERT_TRUE(texts.loadPlist(packPath("strings.plist")));
    // The ready prompt, the colour words, and the numbers, timers, sums and progress texts.
    std::string shown = texts.get("game582_areYouReady") + "0123456789 .+=()/";
    for (int n = 1; n <= 6; ++n) shown += texts.get("game582_color" + std::to_string(n));
    // Each byte is passed as one code point, which fits texts made of ASCII characters only.
    for (unsigned char ch : shown) EXPECT_TRUE(TTF_GlyphIsProvided32(font, ch)) << "no glyph for '" << ch << "'";
    int w = 0, h = 0;
    EXPECT_EQ(TTF_SizeUTF8(font, texts.get("game582_areYouReady").c_str(), &w, &h), 0);
    // A font could open and still measure its text as almost nothing; these lower bounds at size
    // 64 catch that.
    EXPECT_GT(w, 200);
    EXPECT_GT(h, 40);
    TTF_CloseFont(font);
    TTF_Quit();
}

TEST(Fonts, BitmapFontsParseAndEveryGlyphLiesOnItsPage) {
    ASSERT_NE(IMG_Init(IMG_INIT_PNG), 0);
    const std::map<std::string, std::string> needed = {{"num.fnt", "0123456789%/-:. "},
                                                       {"game516_lednum.fnt", "0123456789"}};
    const auto fonts = filesOfKind("bmfont");
    // Equal counts here and the lookup by name below tie the pack's fonts to this table, so a new
    // bitmap font needs an entry with its characters.
    ASSERT_EQ(fonts.size(), needed.size());
    for (const PackFile& f : fonts) {
        std::istringstream in(readFile(packPath(f.name)));
        // The declared count starts at -1 so that a font without a "chars" line cannot match an
        // empty glyph map, whose size is 0.
        int lineHeight = 0, pageW = 0, pageH = 0, declared = -1;
        std::map<int, std::map<std::string, std::string>> chars;
        for (std::string line; std::getline(in, line);) {
            const auto kv = fields(line);
            const std::string tag = tagOf(line);
            if (tag == "common") lineHeight = std::stoi(kv.at("lineHeight"));
            if (tag == "chars") declared = std::stoi(kv.at("count"));
            // Keyed by id, so two lines with the same id count once and fall short of a declared
            // count that includes both.
            if (tag == "char") chars[std::stoi(kv.at("id"))] = kv;
            if (tag == "page") {
                // Only page 0 is accepted, since a single page width and height are kept for the
                // bounds check.
                EXPECT_EQ(kv.at("id"), "0") << f.name;
                SDL_Surface* page = IMG_Load(packPath(kv.at("file")).c_str());
                ASSERT_NE(page, nullptr) << f.name << " page " << kv.at("file");
                pageW = page->w;
                pageH = page->h;
                SDL_FreeSurface(page);
            }
        }
        EXPECT_GT(lineHeight, 20) << f.name;
        EXPECT_EQ(declared, int(chars.size())) << f.name;
        // The glyphs are checked after the whole file is read, so the page size is known wherever
        // its line stands.
        for (const auto& [id, kv] : chars) {
            const int x = std::stoi(kv.at("x")), y = std::stoi(kv.at("y"));
            const int w = std::stoi(kv.at("width")), h = std::stoi(kv.at("height"));
            // Touching the edge is allowed: on a page 256 wide, a glyph 16 wide may start at 240
            // but not at 241.
            EXPECT_TRUE(x >= 0 && y >= 0 && x + w <= pageW && y + h <= pageH) << f.name << " char " << id;
            // Even a blank glyph such as the space must advance, or the next character would be
            // drawn at the same place.
            EXPECT_GT(std::stoi(kv.at("xadvance")), 0) << f.name << " char " << id;
        }
        for (unsigned char ch : needed.at(f.name)) EXPECT_TRUE(chars.count(ch)) << f.name << " lacks '" << ch << "'";
    }
}
