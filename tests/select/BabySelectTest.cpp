// The baby level select: two pages of eight challenges, page marks, wrap-around page turns
// that keep the music playing.
#include "SelectFixture.h"
#include "app/Keys.h"
#include "select/Game582GateSence.h"
#include "engine/Audio.h"
#include "engine/Settings.h"

using namespace engine;

namespace {

// The tag of an icon is its level number, so the result tells both which levels a page shows and
// in what order its icons are held.
std::vector<int> iconLevels(const LevelSelectLayer* l) {
    std::vector<int> out;
    for (const Sprite* icon : l->icons()) out.push_back(icon->tag());
    return out;
}

// Both ends are included: levels(9, 16) gives eight numbers. A from above to gives an empty
// vector.
std::vector<int> levels(int from, int to) {
    std::vector<int> out;
    for (int i = from; i <= to; ++i) out.push_back(i);
    return out;
}

}  // namespace

TEST_F(SelectTest, BabyFirstPageShowsLevelsOneToEightWithTheFirstMarkSelected) {
    start(Game582GateSence::createScene(1, true));
    auto* l = layer<Game582GateSence>();
    ASSERT_TRUE(l);
    EXPECT_EQ(iconLevels(l), levels(1, 8));
    for (int c = 1; c <= 8; ++c) {
        SCOPED_TRACE(c);
        const Sprite* icon = l->icons()[size_t(c - 1)];
        EXPECT_EQ(icon->dumpTexture(), "game582_gate" + std::to_string(c) + ".png");
        // Four icons to a row: the remainder picks the column at 13, 38, 63 or 88 percent, and
        // levels 5 to 8 drop to the lower row. Level 6 has remainder 1, so it sits at 38, 30.
        EXPECT_EQ(centre(icon), at(13 + 25.f * float((c - 1) % 4), c <= 4 ? 60 : 30));
    }
    EXPECT_EQ(labelTexts(), (std::vector<std::string>{"1", "2", "3", "4", "5", "6", "7", "8"}));
    // The counts come first because firstWithTexture looks at one node only: a second mark of
    // either kind would pass the position checks below unnoticed.
    ASSERT_EQ(withTexture("ball_selected2.png").size(), 1u);
    ASSERT_EQ(withTexture("ball.png").size(), 1u);
    EXPECT_EQ(firstWithTexture("ball_selected2.png")->position(), at(47, 10));
    EXPECT_EQ(firstWithTexture("ball.png")->position(), at(53, 10));
    EXPECT_TRUE(firstWithTexture("gamebaby_btn_prev.png"));
    EXPECT_TRUE(firstWithTexture("gamebaby_btn_next.png"));
    // The fallback here is 1 as well, so this line alone would pass with nothing stored. The has()
    // check after it proves that opening the page really wrote the key.
    EXPECT_EQ(settings().getInt(prefs::pageNoGame582, 1), 1);
    EXPECT_TRUE(settings().has(prefs::pageNoGame582));
}

// With two pages, both directions lead to the same other page, so the page shown can't tell a step
// back from a step forward. The transition name is what tells them apart.
TEST_F(SelectTest, BabyPageTurnsWrapRoundAndKeepTheMusic) {
    enum Gesture { SwipeRight, SwipeLeft, PrevButton, NextButton };
    struct Case {
        int page;
        Gesture gesture;
        int shown;
        const char* transition;
    };
    // A right swipe and the previous button bring the new page in from the left, a left swipe and
    // the next button from the right. Going back from page 1 wraps to 2, going on from page 2
    // wraps to 1.
    const Case cases[] = {
        {1, SwipeRight, 2, "slide-in-left"}, {1, SwipeLeft, 2, "slide-in-right"},
        {2, SwipeLeft, 1, "slide-in-right"}, {2, SwipeRight, 1, "slide-in-left"},
        {1, PrevButton, 2, "slide-in-left"}, {2, NextButton, 1, "slide-in-right"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.page) + " gesture " + std::to_string(c.gesture));
        start(Game582GateSence::createScene(c.page, true));
        // Page music must have been started before the turn, otherwise finding no music events
        // afterwards would prove nothing.
        ASSERT_EQ(eventsOf("music").back()["name"], "bgmusic_game582_gate.mp3");
        // Marked after the scene has started, so that its own music and scene events are left out
        // of the checks on the gesture.
        const size_t from = mark();
        switch (c.gesture) {
            case SwipeRight: drag(at(30, 80), at(70, 80)); break;
            case SwipeLeft: drag(at(70, 80), at(30, 80)); break;
            case PrevButton: tap(firstWithTexture("gamebaby_btn_prev.png")); break;
            case NextButton: tap(firstWithTexture("gamebaby_btn_next.png")); break;
        }
        EXPECT_EQ(soundsSince(from), std::vector<std::string>{"ef_btn.mp3"});
        const auto scenes = eventsOf("scene", from);
        ASSERT_EQ(scenes.size(), 1u);
        EXPECT_EQ(scenes[0]["layer"], "Game582GateSence");
        EXPECT_EQ(scenes[0]["transition"], c.transition);
        // The scene event is checked right after the gesture. The layer, its icons and the page
        // number are checked only once the page turn has run its course.
        settle();
        auto* l = layer<Game582GateSence>();
        ASSERT_TRUE(l);
        // Eight levels to a page: page 2 gives 8 * 1 + 1 = 9 up to 16.
        EXPECT_EQ(iconLevels(l), levels(8 * (c.shown - 1) + 1, 8 * c.shown));
        EXPECT_EQ(Game582GateSence::curentPageNo, c.shown);
        EXPECT_FALSE(Game582GateSence::isChaneBgMusic);
        // The fallback 0 is no page number, so a missing entry fails here too.
        EXPECT_EQ(settings().getInt(prefs::pageNoGame582, 0), c.shown);
        EXPECT_TRUE(eventsOf("music", from).empty());
        EXPECT_TRUE(eventsOf("music-stopped", from).empty());
        EXPECT_TRUE(audio().isBackgroundMusicPlaying());
        // The selected mark follows the page.
        EXPECT_EQ(firstWithTexture("ball_selected2.png")->position(), at(c.shown == 1 ? 47 : 53, 10));
    }
}

// Drags start from an empty spot: up to 20 design pixels (20 x w / 800 window pixels) are
// no swipe and, ending on nothing, do nothing.
class WideSelectTest : public SelectTest {
protected:
    // The size is set in the constructor because gtest runs it before SetUp. At a width of 1600
    // the swipe threshold becomes 20 * 1600 / 800 = 40 window pixels.
    WideSelectTest() {
        width = 1600;
        height = 960;
    }
};

TEST_F(SelectTest, BabySwipeNeedsMoreThanTwentyDesignPixels) {
    for (float d : {20.f, -20.f}) {
        start(Game582GateSence::createScene(1, true));
        size_t from = mark();
        // Exactly 20 is still no swipe, in either direction. As nothing happens, the same scene
        // can take the second drag below.
        drag(at(50, 80), at(50, 80) + Vec2(d, 0));
        EXPECT_TRUE(eventsOf("scene", from).empty()) << d;
        EXPECT_TRUE(soundsSince(from).empty()) << d;
        from = mark();
        // 20 * 1.05 = 21 pixels, just past the threshold, keeping the sign of the direction.
        drag(at(50, 80), at(50, 80) + Vec2(d * 1.05f, 0));
        EXPECT_EQ(eventsOf("scene", from).size(), 1u) << d;
        settle();
    }
}

TEST_F(WideSelectTest, BabySwipeThresholdFollowsTheWindowWidth) {
    start(Game582GateSence::createScene(1, true));
    size_t from = mark();
    // 40 window pixels are 20 design pixels here, the longest drag that still does nothing. In the
    // default window the same drag would turn the page.
    drag(at(50, 80), at(50, 80) + Vec2(40, 0));
    EXPECT_TRUE(eventsOf("scene", from).empty());
    from = mark();
    drag(at(50, 80), at(50, 80) + Vec2(41, 0));
    ASSERT_EQ(eventsOf("scene", from).size(), 1u);
    EXPECT_EQ(eventsOf("scene", from)[0]["transition"], "slide-in-left");
}

// The first and last level of each page are tried because the scene numbers are shifted against
// the levels: levels 1 to 8 lead to the layers ending in 9 to 16, while level 9 starts again at
// the layer without a suffix.
TEST_F(SelectTest, BabyIconOpensItsChallenge) {
    const struct {
        int page, level;
        const char* layer;
    } cases[] = {{1, 1, "GameSence582_9"}, {1, 8, "GameSence582_16"}, {2, 9, "GameSence582"},
                 {2, 16, "GameSence582_8"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        start(Game582GateSence::createScene(c.page, true));
        const Sprite* icon = nullptr;
        // The icon is found by its tag, not by its index, since the index starts again on each
        // page: level 9 is the first icon of page 2.
        for (const Sprite* s : layer<Game582GateSence>()->icons())
            if (s->tag() == c.level) icon = s;
        const size_t from = mark();
        tap(icon);
        expectPlayScene(from, Game582GateSence::levelScene(c.level), c.layer);
    }
}
