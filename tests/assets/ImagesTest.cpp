// Every picture of the pack decodes, and the sizes fit the places the scenes put them.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>

#include "AssetPack.h"

using namespace assets_test;

namespace {

// For example "gate", 1 and ".png" give "gate1.png".
std::string numbered(const std::string& prefix, int n, const std::string& suffix) {
    return prefix + std::to_string(n) + suffix;
}

// Both ends are included: "star_ani", 1, 4 gives star_ani1.png to star_ani4.png.
std::vector<std::string> family(const std::string& prefix, int first, int last,
                                const std::string& suffix = ".png") {
    std::vector<std::string> out;
    for (int n = first; n <= last; ++n) out.push_back(numbered(prefix, n, suffix));
    return out;
}

// File name to SHA-256 as the manifest states them; the files themselves are not read here.
std::map<std::string, std::string> hashes() {
    std::map<std::string, std::string> out;
    for (const auto& f : manifest().at("files")) out[f.at("name")] = f.at("sha256");
    return out;
}

}  // namespace

// Checks the manifest against the disk first, then its `required` and `preloaded` lists against
// the names it holds, so a name that passes is both listed and present.
TEST(PackContents, HoldsEveryFileTheGameLoads) {
    std::set<std::string> listed;
    for (const PackFile& f : packFiles()) {
        listed.insert(f.name);
        // file_size throws when the file is absent, which fails the test as well.
        EXPECT_EQ(long(std::filesystem::file_size(packPath(f.name))), f.bytes) << f.name;
    }
    const auto& required = manifest().at("required");
    // Keeps a shortened or empty list from passing the loop below unnoticed.
    EXPECT_GT(required.size(), 300u);
    for (const auto& name : required) EXPECT_TRUE(listed.count(name)) << "missing " << name;
    // The loading scene queues 52 textures; later scenes take them from the cache.
    const auto& preloaded = manifest().at("preloaded");
    EXPECT_EQ(preloaded.size(), 52u);
    for (const auto& name : preloaded) EXPECT_TRUE(listed.count(name)) << "missing " << name;
}

TEST(Images, EveryPngDecodesAtItsListedSizeAndIsNotBlank) {
    // IMG_Init returns the set of formats that are ready, so 0 means PNG support did not load.
    ASSERT_NE(IMG_Init(IMG_INIT_PNG), 0) << IMG_GetError();
    const auto images = filesOfKind("image");
    ASSERT_GT(images.size(), 200u);
    for (const PackFile& f : images) {
        SDL_Surface* loaded = IMG_Load(packPath(f.name).c_str());
        ASSERT_NE(loaded, nullptr) << f.name << ": " << IMG_GetError();
        // RGBA32 puts the bytes in the order red, green, blue, alpha on every platform, whatever
        // format the file decoded to; the `x * 4 + 3` below relies on that to find the alpha.
        SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->w, f.width) << f.name;
        EXPECT_EQ(s->h, f.height) << f.name;
        long visible = 0;
        for (int y = 0; y < s->h; ++y) {
            const auto* row = static_cast<const uint8_t*>(s->pixels) + y * s->pitch;
            for (int x = 0; x < s->w; ++x) visible += row[x * 4 + 3] > 0;
        }
        // More than one pixel in a hundred must have some alpha: a 100 x 50 picture needs at least
        // 51 such pixels.
        EXPECT_GT(visible, long(s->w) * s->h / 100) << f.name << " is nearly empty";
        SDL_FreeSurface(s);
    }
}

// Images whose sprite swaps between them (animations, colour changes, cut wires) must share
// one size, or the sprite jumps and its hit box changes.
TEST(Images, SwappedFamiliesShareOneSize) {
    std::vector<std::vector<std::string>> families = {
        family("game582_ballon", 1, 7),   family("game582_death", 1, 6),
        family("game516_splash_", 1, 7),  family("star_ani", 1, 4),
        family("game663_chuizi_anim", 1, 2), family("bigboom_", 1, 3), family("fog_", 1, 4),
        family("game305_pu", 1, 11),      family("game305_muqin_pu", 1, 11),
    };
    // All 27 hamster pictures form one family, so the size must agree across the nine kinds and
    // not just among the three frames of one.
    std::vector<std::string> hamsters;
    for (int kind = 1; kind <= 9; ++kind)
        for (int frame = 1; frame <= 3; ++frame)
            hamsters.push_back("game663_anim" + std::to_string(kind) + "_" + std::to_string(frame) + ".png");
    families.push_back(hamsters);
    // Each wire is paired with its own cut picture only; the four wires may differ in size from
    // one another.
    for (int n = 1; n <= 4; ++n)
        families.push_back({numbered("game516_line_", n, ".png"), numbered("game516_cutline_", n, ".png")});
    for (const auto& names : families) {
        const auto first = imageSize(names.front());
        // imageSize gives {0, 0} for a name the manifest lacks, so a family that is missing
        // altogether would otherwise count as equal.
        EXPECT_GT(first.first, 0) << names.front();
        for (const auto& name : names) EXPECT_EQ(imageSize(name), first) << name << " vs " << names.front();
    }
}

// Numbered pictures that stand for different things must look different.
TEST(Images, MembersOfAFamilyDiffer) {
    // Works on the manifest's hashes, so two members count as the same only when their files are
    // identical byte for byte.
    const auto sha = hashes();
    const std::vector<std::vector<std::string>> families = {
        family("game582_ballon", 1, 7), family("game305_", 1, 8), family("game305_muqin_", 1, 8),
        family("game305_pu", 1, 11),    family("game582_gate", 1, 16), family("gate", 1, 4),
        family("title_", 1, 4),         family("game305_gate", 1, 4), family("game516_answerbg_", 1, 4),
        family("game516_line_", 1, 4),  family("game663_anim", 1, 9, "_3.png"),
        family("game663_cool", 1, 4),   {"btn_fallback.png", "btn_fallback2.png", "btn_fallback3.png",
                                         "btn_fallback4.png", "btn_fallback5.png"},
    };
    for (const auto& names : families) {
        std::set<std::string> seen;
        // insert reports false when the hash is already in the set, which names the second of two
        // equal pictures. A name the manifest lacks makes `at` throw.
        for (const auto& name : names) EXPECT_TRUE(seen.insert(sha.at(name)).second) << name << " repeats";
    }
}

// Size limits in design pixels (scale applied) that the scenes' positions need.
TEST(Images, SizesFitTheLayouts) {
    // The bounds apply to the size after `scale` and include both ends; `why` is printed when a
    // picture falls outside them.
    struct Limit {
        std::string name;
        float scale;
        float minW, maxW, minH, maxH;
        const char* why;
    };
    // Large enough to stand for no upper limit.
    const float any = 1e9f;
    // To get the limits for the file itself, divide by the scale: the grid balloon's 30 to 80 at
    // 0.55 allows a picture 55 to 145 pixels wide.
    std::vector<Limit> limits = {
        {"game305_jita.png", 1, 500, 620, 46, 49, "guitar strings are 50 apart, their boxes nearly meet"},
        {"game516_line_1.png", 1, 120, 200, 6, 20, "a wire reaches from the bomb to its card"},
        {"game582_ballon1.png", 0.55f, 30, 80, 30, 81.6f, "grid balloons: columns 80, rows 81.6 apart"},
        {"game582_ballon1.png", 0.7f, 30, 112, 30, any, "challenge 14 balloons are 112 apart"},
        {"game663_anim1_1.png", 0.85f, 60, 160, 60, 144, "hamsters stand in holes 160 apart"},
        {"game663_gateicon.png", 0.8f, 60, 160, 60, 144, "level icons are 160 apart"},
        {"game582_gate1.png", 0.8f, 60, 200, 60, 144, "level icons: columns 200, rows 144 apart"},
        {"game305_gate1.png", 0.75f, 60, 200, 60, any, "instrument icons are 200 apart"},
        {"gate1.png", 0.8f, 0, any, 100, 350, "family tiles fit the 350 high list"},
        {"game516_answerbg_1.png", 0.8f, 120, 220, 60, 120, "answer cards leave room for the bomb"},
        {"yszc_showbtn1.png", 0.3f, 30, 80, 20, 48, "the two show-consent buttons are 48 apart"},
        {"game582_death1.png", 1, 60, 200, 60, 200, "a pop is about a balloon's size"},
    };
    // The xylophone bars are shown at 0.9, so their 70 to 100 allows files 78 to 111 pixels wide,
    // while the piano keys are measured at full size.
    for (int i = 1; i <= 8; ++i) {
        limits.push_back({numbered("game305_", i, ".png"), 1, 90, 100, 120, 240, "piano keys fill 100 wide columns"});
        limits.push_back({numbered("game305_muqin_", i, ".png"), 0.9f, 70, 100, 100, 240, "bars fit 100 wide columns"});
    }
    // Least and greatest are equal here, so a background must be exactly 800 x 480.
    for (const char* bg : {"menubg.png", "gatebg.png", "comment_bg.png", "game582_gatebg.png", "game305_gatebg.png",
                           "game516_gatebg.png", "game663_gatebg.png", "game305_gamebg.png", "game305_gamebg2.png",
                           "game305_gamebg3.png", "game305_gamebg4.png", "game516_gamebg.png", "game582_gamebg.png",
                           "game663_gamebg.png", "resultbg.png", "yszc_blackbg.png"})
        limits.push_back({bg, 1, 800, 800, 480, 480, "full-screen"});
    for (const Limit& l : limits) {
        // A missing picture comes back as 0 x 0 and fails, since every entry asks for a height
        // above 0. Keep that so for new entries.
        const auto [w, h] = imageSize(l.name);
        const float sw = w * l.scale, sh = h * l.scale;
        EXPECT_TRUE(sw >= l.minW && sw <= l.maxW && sh >= l.minH && sh <= l.maxH)
            << l.name << " at scale " << l.scale << " is " << sw << " x " << sh << ": " << l.why;
    }
}

// The title pills of the comment and account-deletion screens: their icon and the first letter
// stand apart, in every language's copy (white columns of the icon, then a gap, then the text).
TEST(Images, TitlePillsKeepTheirIconClearOfTheText) {
    // Reduces each title to one flag per column, white or not, and then walks the flags from left
    // to right to measure the gap behind the icon.
    ASSERT_NE(IMG_Init(IMG_INIT_PNG), 0) << IMG_GetError();
    for (const char* language : {"", "zh-Hans/"})
        for (const char* name : {"comment_title.png", "del_account_title.png"}) {
            const std::string file = std::string(language) + name;
            SDL_Surface* loaded = IMG_Load(packPath(file).c_str());
            ASSERT_NE(loaded, nullptr) << file << ": " << IMG_GetError();
            SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
            SDL_FreeSurface(loaded);
            ASSERT_NE(s, nullptr);
            // Columns with white (icon or letters) in the pill's middle band.
            std::vector<bool> white(size_t(s->w), false);
            // Only the middle half of the rows is read. White along the pill's top and bottom
            // edges would otherwise mark the columns between icon and text and hide the gap.
            for (int y = s->h / 4; y < s->h * 3 / 4; ++y) {
                const auto* row = static_cast<const uint8_t*>(s->pixels) + y * s->pitch;
                for (int x = 0; x < s->w; ++x) {
                    const uint8_t* p = row + x * 4;
                    // Nearly opaque and nearly white; the soft edge pixels of a shape mostly fall
                    // below this and count as gap.
                    if (p[3] > 200 && p[0] > 235 && p[1] > 235 && p[2] > 235) white[size_t(x)] = true;
                }
            }
            SDL_FreeSurface(s);
            // The pill's white border at its rounded left end, then the icon, then the text.
            size_t x = 0;
            // Each round skips to the next white run and past its end: the first passes the
            // border, the second the icon. The icon must therefore be one unbroken run of white
            // columns, since a break inside it would be measured as the gap.
            for (int run = 0; run < 2; ++run) {
                while (x < white.size() && !white[x]) ++x;
                while (x < white.size() && white[x]) ++x;
            }
            // With white columns 2 to 5, 20 to 50 and from 80 on, x stands at 51 after the two
            // rounds and the gap counts 29, which passes.
            size_t gap = 0;
            while (x < white.size() && !white[x]) ++x, ++gap;
            EXPECT_GE(gap, 24u) << file;  // 12 px on an 800 x 480 screen
        }
}

// The captions of the menu's small buttons (Privacy, Terms, Message, Delete account), shown at
// 0.3, are set in 18 px type on an 800 x 480 screen: their letters stand at least 12.5 px.
TEST(Images, MenuButtonCaptionsAreLargeEnoughToRead) {
    // Finds the caption's height in the picture by grouping the rows that hold white pixels into
    // lines, then scales the tallest line to its size on screen.
    ASSERT_NE(IMG_Init(IMG_INIT_PNG), 0) << IMG_GetError();
    for (const char* language : {"", "zh-Hans/"})
        for (const char* name : {"yszc_showbtn1.png", "yszc_showbtn2.png", "comment_showbtn.png", "del_account.png"}) {
            const std::string file = std::string(language) + name;
            SDL_Surface* loaded = IMG_Load(packPath(file).c_str());
            ASSERT_NE(loaded, nullptr) << file << ": " << IMG_GetError();
            SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
            SDL_FreeSurface(loaded);
            ASSERT_NE(s, nullptr);
            // The tallest run of rows holding the white letters (gaps of a few rows between a
            // character's strokes bridged): one line of the caption.
            int tallest = 0, first = -1, last = -1;
            for (int y = 0; y < s->h; ++y) {
                const auto* row = static_cast<const uint8_t*>(s->pixels) + y * s->pitch;
                bool white = false;
                // Stops at the first white pixel, as one is enough to mark the row.
                for (int x = 0; x < s->w && !white; ++x) {
                    const uint8_t* p = row + x * 4;
                    white = p[3] > 200 && p[0] > 240 && p[1] > 240 && p[2] > 240;
                }
                if (!white) continue;
                // Up to five empty rows are bridged; six or more start a new line. After a white
                // row 30, row 34 carries the run on (34 - 30 = 4), while row 40 begins another.
                if (first < 0 || y - last > 6) first = y;
                last = y;
                // Both end rows count, hence the + 1: rows 10 to 30 are 21 high.
                tallest = std::max(tallest, last - first + 1);
            }
            SDL_FreeSurface(s);
            // 12.5 / 0.3 is about 41.7, so the tallest line must span at least 42 rows of the
            // file: 42 gives 12.6, 41 only 12.3.
            EXPECT_GE(float(tallest) * 0.3f, 12.5f) << file;
        }
}
