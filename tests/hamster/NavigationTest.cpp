// Leaving a level: back and main return to the level select, retry and next open a fresh
// level; passing level 1 opens level 2 on the level select.
#include "HamsterFixture.h"
#include "app/Keys.h"
#include "select/Game663GateSence.h"

using namespace engine;

namespace {

// The picture a level's icon carries on the level select once that level can be played.
constexpr const char* kOpen = "game663_gateicon.png";

}  // namespace

TEST_F(HamsterTest, BackAndMainReturnToTheLevelSelectPageWithFadeDown) {
    enum class Way { Key, BackButton, MainAfterFail, MainAfterSuccess };
    struct Case {
        const char* name;
        int level;
        Way way;
    };
    const Case cases[] = {
        {"back key on level 5", 5, Way::Key},
        {"back button on level 5", 5, Way::BackButton},
        {"back key on level 9", 9, Way::Key},
        {"main after a failure on level 2", 2, Way::MainAfterFail},
        {"main after passing level 1", 1, Way::MainAfterSuccess},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        play(c.level, 2);
        // Lets 1.5 s of play pass, so the level is left in mid-game and not at its opening.
        watch(60);
        if (c.way == Way::MainAfterFail || c.way == Way::MainAfterSuccess) {
            // Kind 1 is a decoy on level 2, so one hit ends it; level 1 has kind 1 as its target
            // and needs ten.
            if (c.way == Way::MainAfterFail) hit(waitFor(1));
            else hitEach(1, 10);
            // The panel comes on the fifth tick, at most 19 frames after the blow, so 20 more
            // frames are enough.
            watch(20);
            // A fatal failure inside hitEach() leaves only that helper, so the panel is checked
            // here before its button is tapped.
            ASSERT_FALSE(panel().empty());
        }
        Game663GateSence::curentPageNo = 7;  // must be set by the way back
        // Marked after the level has played, so that its own sounds and music stay out of the
        // checks below.
        const size_t from = mark();
        switch (c.way) {
            case Way::Key: backKey(); break;
            case Way::BackButton: tap(firstWithTexture("btn_fallback3.png")); break;
            default: tap(firstWithTexture("game663_main.png")); break;
        }
        expectSceneChange(from, "Game663GateSence", "fade-down");
        // The back key has to click just as the buttons do.
        EXPECT_EQ(soundsSince(from), std::vector<std::string>{"ef_btn.mp3"});
        EXPECT_EQ(Game663GateSence::curentPageNo, 1);
        EXPECT_TRUE(Game663GateSence::changeBgMusic);
        // The level select starts its own music over.
        const auto music = eventsOf("music", from);
        ASSERT_EQ(music.size(), 1u);
        EXPECT_EQ(music[0]["name"], "game663_bgmusic_gate.mp3");
        settle();
        EXPECT_EQ(director().runningLayerName(), "Game663GateSence");
    }
}

TEST_F(HamsterTest, RetryAndNextOpenAFreshLevelWithRotoZoom) {
    struct Case {
        const char* name;
        int level;
        bool pass;
        const char* button;
        // The level expected to open: the same one for retry, the following one for next.
        int opens;
        bool sound;  // GameUtil::isSoundOpen
    };
    const Case cases[] = {
        {"retry after a failure", 2, false, "game663_retry.png", 2, true},
        {"retry after a pass", 1, true, "game663_retry.png", 1, true},
        {"next after a pass", 1, true, "game663_start.png", 2, true},
        {"next after passing level 8", 8, true, "game663_start.png", 9, true},
        {"retry with sound off", 2, false, "game663_retry.png", 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // This switch is shared by all scenes and outlives the level, so it is set for each case
        // and turned on again at the end of the loop.
        GameUtil::isSoundOpen = c.sound;
        play(c.level, 4);
        // The target is 5 * (level + 1), so passing level 8 takes 45 hits. A failure needs one
        // decoy: kind 2 on level 1, otherwise the kind below the level's number, such as kind 1 on
        // level 2.
        if (c.pass) hitEach(c.level, 5 * (c.level + 1));
        else hit(waitFor(c.level == 1 ? 2 : c.level - 1));
        watch(20);
        ASSERT_TRUE(firstWithTexture(c.button));
        const size_t from = mark();
        tap(firstWithTexture(c.button));
        expectSceneChange(from, "Game663GameSence", "roto-zoom");
        EXPECT_EQ(Game663GameSence::id, c.opens);
        std::vector<std::string> sounds;
        // With sound off only the click is missing; the question of the new level is still
        // expected.
        if (c.sound) sounds.push_back("ef_btn.mp3");
        sounds.push_back("game663_ask.mp3");  // the new level asks at once
        EXPECT_EQ(soundsSince(from), sounds);
        // Effects are stopped once, and only when sound is on.
        EXPECT_EQ(eventsOf("effects-stopped", from).size(), c.sound ? 1u : 0u);
        settle();
        // The target must belong to the level now open: next after level 8 shows "0 / 50".
        EXPECT_EQ(score(), "0 / " + std::to_string(5 * (c.opens + 1)));
        EXPECT_TRUE(panel().empty());
        GameUtil::isSoundOpen = true;
    }
}

TEST_F(HamsterTest, PassingLevelOneOpensLevelTwoOnTheLevelSelect) {
    start(Game663GateSence::createScene(1, true));
    auto* select = layer<Game663GateSence>();
    ASSERT_TRUE(select);
    size_t from = mark();
    tap(select->icons()[0]);
    expectPlayScene(from, true, "Game663GameSence");
    // hitEach() reads the hamsters through game(), so the level has to be running before it is
    // called.
    ASSERT_TRUE(game());
    EXPECT_EQ(Game663GameSence::id, 1);

    hitEach(1, 10);
    watch(20);
    tap(firstWithTexture("game663_main.png"));
    settle();
    // Going back builds a new level select, so the layer is fetched again; the earlier pointer
    // belongs to the scene that was left.
    select = layer<Game663GateSence>();
    ASSERT_TRUE(select);
    const Sprite* two = select->icons()[1];
    EXPECT_EQ(two->dumpTexture(), kOpen);
    EXPECT_GT(two->runningActionCount(), 0u);  // the next level to play pulses
    EXPECT_EQ(select->icons()[0]->runningActionCount(), 0u);
    // Only the two levels that can be played show their number.
    EXPECT_EQ(labelTexts(), (std::vector<std::string>{"1", "2"}));

    from = mark();
    tap(two);
    expectPlayScene(from, true, "Game663GameSence");
    EXPECT_EQ(Game663GameSence::id, 2);
    EXPECT_EQ(score(), "0 / 15");
    // No start mark is given, so this covers the whole trip from the first level select to level
    // 2.
    EXPECT_TRUE(eventsOf("missing-asset").empty());
}
