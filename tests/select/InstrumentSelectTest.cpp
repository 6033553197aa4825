// The instrument level select: one page of four instruments, silent.
#include "SelectFixture.h"
#include "app/Keys.h"
#include "select/Game305GateSence.h"
#include "select/Game582GateSence.h"
#include "engine/Audio.h"
#include "engine/Settings.h"

using namespace engine;

TEST_F(SelectTest, InstrumentPageShowsFourInstrumentsAndStopsTheMusic) {
    // The baby select is opened first to get music playing. Without it there would be nothing for
    // the instrument page to stop.
    start(Game582GateSence::createScene(1, true));
    ASSERT_TRUE(audio().isBackgroundMusicPlaying());
    // Marked before the instrument page is created, since the stop is expected while it opens.
    const size_t from = mark();
    start(Game305GateSence::createScene(1));
    EXPECT_EQ(eventsOf("music-stopped", from).size(), 1u);
    EXPECT_TRUE(eventsOf("music", from).empty());
    EXPECT_FALSE(audio().isBackgroundMusicPlaying());

    auto* l = layer<Game305GateSence>();
    ASSERT_TRUE(l);
    ASSERT_EQ(l->icons().size(), 4u);
    for (int level = 1; level <= 4; ++level) {
        const Sprite* icon = l->icons()[size_t(level - 1)];
        EXPECT_EQ(icon->tag(), level);
        EXPECT_EQ(icon->dumpTexture(), "game305_gate" + std::to_string(level) + ".png");
        // One row at the same columns as the baby page: 13, 38, 63 and 88 percent.
        EXPECT_EQ(icon->position(), at(13 + 25.f * float(level - 1), 45));
    }
    EXPECT_TRUE(labelTexts().empty());
    EXPECT_FALSE(firstWithTexture("btn_prev.png"));
    EXPECT_FALSE(firstWithTexture("btn_next.png"));
    // The fallback 0 is no page, so this passes only if opening the page stored a 1.
    EXPECT_EQ(settings().getInt(prefs::pageNoGame305, 0), 1);
}

TEST_F(SelectTest, InstrumentSwipesPlayOnlyTheWrongSound) {
    start(Game305GateSence::createScene(1));
    for (bool right : {true, false}) {
        const size_t from = mark();
        // The drag covers 40 percent of the width, well past the swipe threshold, so the wrong
        // sound answers a real swipe and not a tap.
        drag(at(right ? 30 : 70, 80), at(right ? 70 : 30, 80));
        EXPECT_EQ(soundsSince(from), std::vector<std::string>{"ef_wrong.mp3"});
        EXPECT_TRUE(eventsOf("scene", from).empty());
    }
}

TEST_F(SelectTest, InstrumentOutOfRangePageIsStoredAsTheShownPage) {
    settings().setInt(prefs::pageNoGame305, 3);
    start(Game305GateSence::createScene(3));
    // Page 3 is both stored and asked for, yet there is only one page. The static page number and
    // the setting must both end up at the page shown, so the bad value does not come back.
    EXPECT_EQ(Game305GateSence::curentPageNo, 1);
    EXPECT_EQ(settings().getInt(prefs::pageNoGame305, 0), 1);
}

TEST_F(SelectTest, InstrumentIconOpensItsInstrument) {
    const char* layers[] = {"GameSence305Gq", "GameSence305Jzg", "GameSence305Jt", "GameSence305Mq"};
    for (int level = 1; level <= 4; ++level) {
        SCOPED_TRACE(level);
        start(Game305GateSence::createScene(1));
        const size_t from = mark();
        // Icons and layer names count from 0, levels from 1, hence the shift by one in both
        // lookups.
        tap(layer<Game305GateSence>()->icons()[size_t(level - 1)]);
        expectPlayScene(from, Game305GateSence::levelScene(level), layers[level - 1]);
    }
}
