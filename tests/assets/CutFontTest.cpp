// A Chinese page draws the pack's texts with the CJK font cut to their characters
// (web/packages.py), which leaves the hinting out (the browser's rasteriser does not use it):
// every text of the language comes out of the cut font pixel for pixel as out of the whole one
// drawn unhinted, and cutting it again gives the same bytes.
#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "AssetPack.h"
#include "engine/TextStore.h"
#include "engine/backend/Fonts.h"

extern char** environ;

using namespace assets_test;

namespace {

constexpr const char* kLanguage = "zh-Hans";

// Runs the `subset` command of web/packages.py in a child process and waits for it. True only if
// the child started, ended by itself and returned 0. posix_spawn does not search PATH, so
// PLAYROOM_PYTHON3 has to be a path.
bool cut(const std::string& out) {
    std::vector<std::string> args = {PLAYROOM_PYTHON3, std::string(PLAYROOM_SOURCE_DIR) + "/web/packages.py", "subset",
                                     "--cjk", engine::kCjkFallbackFile, "--texts",
                                     packPath(std::string(kLanguage) + "/strings.plist"), "--out", out};
    // These pointers lead into the strings of `args`, which must stay alive and unchanged until
    // the spawn; the closing null marks the end of the list.
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return false;
    int status = 0;
    return waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// A rendered line as plain data: 4 bytes a pixel, rows packed one after the other, so that two
// pictures compare with ==.
struct Drawn {
    int width = 0, height = 0;
    std::vector<uint8_t> pixels;
};

Drawn draw(TTF_Font* font, const std::string& text) {
    Drawn out;
    SDL_Surface* s = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{20, 45, 105, 255});
    if (!s) return out;
    out.width = s->w;
    out.height = s->h;
    // Copied row by row because the pitch may be larger than width * 4; the padding bytes are not
    // part of the picture and could make equal pictures differ.
    for (int y = 0; y < s->h; ++y) {
        const auto* row = static_cast<const uint8_t*>(s->pixels) + size_t(y) * size_t(s->pitch);
        out.pixels.insert(out.pixels.end(), row, row + size_t(s->w) * 4);
    }
    SDL_FreeSurface(s);
    return out;
}

}  // namespace

TEST(CutFont, DrawsEveryTextOfTheLanguageAsTheWholeFontDoes) {
    char dir[] = "/tmp/playroom-cut-font-XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    const std::string first = std::string(dir) + "/a.ttf", second = std::string(dir) + "/b.ttf";
    ASSERT_TRUE(cut(first));
    ASSERT_TRUE(cut(second));
    EXPECT_EQ(readFile(first), readFile(second)) << "cutting again gives other bytes";
    // The cut font has to stay under 1 MiB (1 << 20 bytes).
    EXPECT_LT(readFile(first).size(), size_t(1) << 20);

    engine::TextStore texts;
    ASSERT_TRUE(texts.loadPlist(packPath(std::string(kLanguage) + "/strings.plist")));
    ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
    for (int px : {18, 30}) {
        SCOPED_TRACE(px);
        TTF_Font* whole = TTF_OpenFont(engine::kCjkFallbackFile, px);
        TTF_Font* part = TTF_OpenFont(first.c_str(), px);
        ASSERT_TRUE(whole && part) << TTF_GetError();
        // The cut font carries no hinting, so the whole one must be drawn without it too, or the
        // pixels would differ for that reason alone.
        TTF_SetFontHinting(whole, TTF_HINTING_NONE);
        TTF_SetFontHinting(part, TTF_HINTING_NONE);
        // Equal metrics keep the lines of a label at the same heights whichever font draws them.
        EXPECT_EQ(TTF_FontHeight(part), TTF_FontHeight(whole));
        EXPECT_EQ(TTF_FontAscent(part), TTF_FontAscent(whole));
        EXPECT_EQ(TTF_FontLineSkip(part), TTF_FontLineSkip(whole));
        int drawn = 0;
        for (const auto& key : manifest()["text_keys"]) {
            // Labels draw a text line by line.
            std::string text = texts.get(key.get<std::string>()) + "\n";
            // The newline added above ends the last line as well, so the loop needs no special
            // case for it: "a\nb" becomes "a\nb\n" and gives "a", then "b".
            for (size_t end; (end = text.find('\n')) != std::string::npos; text.erase(0, end + 1)) {
                const std::string line = text.substr(0, end);
                if (line.empty()) continue;
                const Drawn a = draw(whole, line), b = draw(part, line);
                ASSERT_EQ(a.width, b.width) << key;
                ASSERT_EQ(a.height, b.height) << key;
                // Compared inside ASSERT_TRUE, so a failure names the text key and does not print
                // the pixel bytes.
                ASSERT_TRUE(a.pixels == b.pixels) << key << " is drawn otherwise";
                ++drawn;
            }
        }
        // Counted afresh for each size; without it a short or empty key list would pass with
        // hardly anything compared.
        EXPECT_GT(drawn, 1000);
        TTF_CloseFont(part);
        TTF_CloseFont(whole);
    }
    TTF_Quit();
    std::filesystem::remove_all(dir);
}
