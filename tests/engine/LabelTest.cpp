// Labels measure and draw their text with real fonts, also headless.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <vector>

#include "RuntimeTestSupport.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "text/RenderedLabels.h"

using namespace engine;
using namespace enginetest;

namespace {
// Columns of the label's texture that hold any ink.
std::pair<int, int> inkColumns(const Label& l) {
    const Texture& t = *l.texture();
    int first = t.width(), last = -1;
    for (int y = 0; y < t.height(); ++y)
        for (int x = 0; x < t.width(); ++x)
            if (t.pixels()[(size_t(y) * t.width() + x) * 4 + 3] > 0) {
                first = std::min(first, x);
                last = std::max(last, x);
            }
    return {first, last};
}
}  // namespace

TEST(Label, SystemFontsUseArialMetrics) {
    RuntimeFixture f;
    // Liberation Sans has Arial's advances: "H" is 1479/2048 em.
    auto l = Label::createWithSystemFont("HHHHHHHHHH", "Arial", 100);
    EXPECT_NEAR(l->contentSize().width, 10 * 100 * 1479.0 / 2048, 10);
    EXPECT_GT(l->contentSize().height, 100);
    EXPECT_LT(l->contentSize().height, 130);
    auto marker = Label::createWithSystemFont("HHHHHHHHHH", "Marker Felt", 100);
    EXPECT_EQ(marker->contentSize(), l->contentSize());
    ASSERT_TRUE(l->texture());
    EXPECT_EQ(l->texture()->width(), int(l->contentSize().width));
}

TEST(Label, SizeFollowsTextAndFontSize) {
    RuntimeFixture f;
    auto l = Label::createWithSystemFont("0%", "Arial", 30);
    const Size small = l->contentSize();
    l->setString("100%");
    EXPECT_GT(l->contentSize().width, small.width);
    EXPECT_EQ(l->contentSize().height, small.height);
    l->setFontSize(60);
    EXPECT_NEAR(l->contentSize().height, 2 * small.height, 3);
    l->setString("");
    EXPECT_EQ(l->contentSize(), Size(0, 0));
    EXPECT_FALSE(l->texture());
    l->setString("two\nlines");
    EXPECT_GT(l->contentSize().height, 1.8 * 2 * small.height);
}

TEST(Label, DimensionsWrapAndAlignInsideTheBox) {
    RuntimeFixture f;
    auto one = Label::createWithTTF("word", "no-such-font.ttf", 20);
    const float lineH = one->contentSize().height;
    auto l = Label::createWithTTF("a few words that cannot fit on one short line", "x.ttf", 20,
                                  Size(120, 0), HAlign::Left);
    EXPECT_EQ(l->contentSize().width, 120);
    EXPECT_GE(l->contentSize().height, 3 * lineH);
    auto right = Label::createWithTTF("hi", "x.ttf", 20, Size(200, 50), HAlign::Right);
    EXPECT_EQ(right->contentSize(), Size(200, 50));
    EXPECT_GT(inkColumns(*right).first, 150);
    auto centre = Label::createWithTTF("hi", "x.ttf", 20, Size(200, 50), HAlign::Center);
    const auto [a, b] = inkColumns(*centre);
    EXPECT_NEAR((a + b) / 2.0, 100, 4);
    EXPECT_FALSE(f.eventsOf("missing-asset").empty());  // the font files do not exist
}

TEST(Label, TrueTypeFilesComeFromThePackAndChineseFallsBack) {
    RuntimeFixture f;
    std::filesystem::create_directories(f.assets + "fonts");
    std::filesystem::copy_file("/usr/share/fonts/truetype/liberation/LiberationSerif-Regular.ttf",
                               f.assets + "fonts/serif.ttf");
    auto serif = Label::createWithTTF("aaaaaaaaaa", "fonts/serif.ttf", 100);
    auto sans = Label::createWithSystemFont("aaaaaaaaaa", "Arial", 100);
    EXPECT_LT(serif->contentSize().width, sans->contentSize().width - 50);  // Times' a is narrower
    EXPECT_TRUE(f.eventsOf("missing-asset").empty());
    auto chinese = Label::createWithTTF("你好，世界", "fonts/serif.ttf", 40);
    EXPECT_GT(chinese->contentSize().width, 4 * 40 * 0.8);
    const auto [a, b] = inkColumns(*chinese);
    EXPECT_GT(b - a, 100);
}

// The alpha of a label's texture, row by row: what a player sees of it.
std::vector<uint8_t> inkOf(const Label& l) {
    std::vector<uint8_t> alpha;
    if (!l.texture()) return alpha;
    const Texture& t = *l.texture();
    for (size_t i = 0; i < size_t(t.width()) * size_t(t.height()); ++i) alpha.push_back(t.pixels()[i * 4 + 3]);
    return alpha;
}

TEST(Label, EmojiComeFromTheSymbolFontBesideTheTextsOwnFont) {
    RuntimeFixture f;
    // Missing glyphs all draw as one and the same box; real ones differ from one another.
    const char* emoji[] = {"\U0001F600", "\U0001F431", "\u2764", "\U0001F388"};
    std::set<std::vector<uint8_t>> looks;
    for (const char* e : emoji) {
        auto l = Label::createWithSystemFont(e, "Arial", 40);
        looks.insert(inkOf(*l));
        EXPECT_GT(l->contentSize().width, 20) << e;
    }
    EXPECT_EQ(looks.size(), std::size(emoji)) << "some emoji drew as a box";
    // In a line of text the letters keep their font and the emoji takes its room beside them.
    auto text = Label::createWithSystemFont("Hi!", "Arial", 40);
    auto mixed = Label::createWithSystemFont("Hi!\U0001F600", "Arial", 40);
    auto alone = Label::createWithSystemFont("\U0001F600", "Arial", 40);
    EXPECT_NEAR(mixed->contentSize().width, text->contentSize().width + alone->contentSize().width, 2);
    // A variation selector that no font has is left out, not drawn as a box.
    auto heart = Label::createWithSystemFont("\u2764", "Arial", 40);
    auto redHeart = Label::createWithSystemFont("\u2764\uFE0F", "Arial", 40);
    EXPECT_EQ(inkOf(*redHeart), inkOf(*heart));
    // A Chinese text with an emoji: the Chinese keeps the CJK font.
    auto chinese = Label::createWithSystemFont("\u4F60\u597D", "Arial", 40);
    auto chineseSmile = Label::createWithSystemFont("\u4F60\u597D\U0001F600", "Arial", 40);
    EXPECT_NEAR(chineseSmile->contentSize().width, chinese->contentSize().width + alone->contentSize().width, 2);
}

TEST(Label, BitmapFontsMeasureTheirGlyphs) {
    RuntimeFixture f;
    writeSolidPng(f.assets + "fonts/num_0.png", 64, 32, 255, 255, 255);
    writeFile(f.assets + "fonts/num.fnt",
              "info face=\"num\" size=32\n"
              "common lineHeight=32 base=26 scaleW=64 scaleH=32 pages=1\n"
              "page id=0 file=\"num_0.png\"\n"
              "chars count=2\n"
              "char id=49 x=0 y=0 width=20 height=30 xoffset=1 yoffset=1 xadvance=22 page=0\n"
              "char id=50 x=20 y=0 width=24 height=30 xoffset=0 yoffset=1 xadvance=25 page=0\n"
              "kerning first=49 second=50 amount=-2\n");
    auto l = Label::createWithBMFont("fonts/num.fnt", "1212");
    EXPECT_EQ(l->contentSize(), Size(22 + 25 - 2 + 22 + 25 - 2, 32));
    ASSERT_TRUE(l->texture());
    l->setTextColor({255, 0, 0});
    const auto& px = l->texture()->pixels();
    EXPECT_EQ(px[(size_t(5) * l->texture()->width() + 5) * 4 + 1], 0);  // tinted: no green
}

TEST(Label, HostileBitmapFontsAreSkippedNotTrusted) {
    RuntimeFixture f;
    writeSolidPng(f.assets + "fonts/p.png", 16, 16, 255, 255, 255);
    writeSolidPng(f.dir.path() + "/outside.png", 16, 16, 255, 255, 255);
    writeFile(f.assets + "fonts/bad.fnt",
              "common lineHeight=99999999999 base=1\n"
              "common lineHeight=16\n"
              "page id=0 file=\"p.png\"\n"
              "page id=1 file=\"../../outside.png\"\n"
              "page id=7000 file=\"p.png\"\n"
              "char id=65 x=10 y=10 width=100 height=100 xoffset=0 yoffset=0 xadvance=8 page=0\n"
              "char id=66 x=0 y=0 width=8 height=8 xoffset=0 yoffset=0 xadvance=9 page=1\n"
              "char id=67 x=0 y=0 width=8 height=8 xoffset=-9000 yoffset=0 xadvance=9 page=0\n"
              "char id=68 x=0 y=0 width=8 height=8 xoffset=0 yoffset=0 xadvance=10 page=0\n"
              "char id=x\n"
              "kerning first=68\n");
    auto l = Label::createWithBMFont("fonts/bad.fnt", "ABCD");
    EXPECT_EQ(l->contentSize(), Size(10, 16));  // only D survives
    auto none = Label::createWithBMFont("fonts/none.fnt", "1");
    EXPECT_EQ(none->contentSize(), Size(0, 0));
    EXPECT_EQ(f.eventsOf("missing-asset").back()["name"], "fonts/none.fnt");
}

TEST(Label, AMissingFontIsLoggedOnceHoweverOftenItsLabelsChange) {
    RuntimeFixture f;
    std::vector<std::string> lines;
    const int id = addLogObserver([&](LogLevel, const std::string& m) { lines.push_back(m); });
    auto timer = Label::createWithTTF("0", "fonts/gone.ttf", 20);
    auto score = Label::createWithBMFont("fonts/gone.fnt", "0");
    for (int i = 1; i <= 5; ++i) {
        // Each text is drawn, as a frame would draw it.
        timer->setString(std::to_string(i));
        timer->texture();
        score->setString(std::to_string(i));
        score->texture();
        Label::createWithTTF("again", "fonts/gone.ttf", 30)->texture();
    }
    removeLogObserver(id);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("fonts/gone.ttf"), std::string::npos);
    EXPECT_NE(lines[1].find("fonts/gone.fnt"), std::string::npos);
    EXPECT_TRUE(timer->texture());  // drawn in the system font instead
}

// Labels that show the same text alike share one picture; any change that shapes the picture
// gives another, drawn as a label of its own would be.
TEST(Label, LabelsShowingTheSameTextAlikeShareOnePicture) {
    RuntimeFixture f;
    auto a = Label::createWithSystemFont("Level 3", "Arial", 30);
    auto b = Label::createWithSystemFont("Level 3", "Arial", 30);
    ASSERT_TRUE(a->texture());
    EXPECT_EQ(a->texture(), b->texture());
    b->setTextColor({200, 10, 10});
    ASSERT_TRUE(b->texture());
    EXPECT_NE(b->texture(), a->texture());
    EXPECT_EQ(b->contentSize(), a->contentSize());
    auto c = Label::createWithSystemFont("Level 3", "Arial", 30);
    c->setTextColor({200, 10, 10});
    EXPECT_EQ(c->texture()->pixels(), b->texture()->pixels());
    b->setString("Level 4");
    EXPECT_NE(b->texture(), c->texture());
    b->setString("");
    EXPECT_FALSE(b->texture());
    auto boxed = Label::createWithTTF("Level 3", "nothere.ttf", 30, {300, 80}, HAlign::Center, VAlign::Center);
    EXPECT_EQ(boxed->contentSize(), Size(300, 80));
}

// A picture that would take over half the cache is drawn but not kept, so it cannot push out
// the pictures of every other label.
TEST(RenderedLabelCache, KeepsSmallPicturesAndNotOnesOverHalfItsBudget) {
    RenderedLabels cache(1000);
    int renders = 0;
    auto square = [&](int side) {
        return [&renders, side] {
            ++renders;
            return Image{side, side, std::vector<uint8_t>(size_t(side) * size_t(side) * 4, 255)};
        };
    };
    EXPECT_TRUE(cache.get("small", square(10)).texture);  // 400 bytes
    EXPECT_TRUE(cache.get("big", square(12)).texture);    // 576 bytes: over half
    cache.get("big", square(12));
    cache.get("small", square(10));
    EXPECT_EQ(renders, 3);  // the big one twice, the small one once
    EXPECT_EQ(cache.get("big", square(12)).size, Size(12, 12));
}
