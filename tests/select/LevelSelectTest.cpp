// What the four level-select scenes share: the way back to the family list, the swipe
// threshold and the music rule.
#include <functional>

#include "SelectFixture.h"
#include "app/Keys.h"
#include "select/Game305GateSence.h"
#include "select/Game516GateSence.h"
#include "select/Game582GateSence.h"
#include "select/Game663GateSence.h"
#include "select/GateSence.h"
#include "engine/Audio.h"
#include "engine/Settings.h"

using namespace engine;

namespace {

// One row for each level select. The open function builds the scene on page 1, backButton is the
// texture by which the test finds the button in the node tree, and transition is the name that the
// event log must show for the way back.
struct BackCase {
    const char* layer;
    std::function<std::unique_ptr<Scene>()> open;
    const char* backButton;
    const char* transition;
};

const BackCase kBackCases[] = {
    {"Game305GateSence", [] { return Game305GateSence::createScene(1); }, "btn_fallback.png", "flip-y"},
    {"Game516GateSence", [] { return Game516GateSence::createScene(1, true); }, "btn_fallback2.png", "flip-x"},
    {"Game582GateSence", [] { return Game582GateSence::createScene(1, true); }, "btn_fallback2.png", "flip-x"},
    {"Game663GateSence", [] { return Game663GateSence::createScene(1, true); }, "btn_fallback3.png", "fade-down"},
};

}  // namespace

// Every row runs twice, first with the key and then with a tap on the button, and both must leave
// the same trace: one click sound and one scene event.
TEST_F(SelectTest, BackKeyAndBackButtonReturnToTheStoredFamily) {
    for (const BackCase& c : kBackCases) {
        for (bool byKey : {true, false}) {
            SCOPED_TRACE(std::string(c.layer) + (byKey ? " back key" : " back button"));
            // Stored before the scene is opened. No argument of createScene names a family, so the
            // itemNo of 3 expected after leaving has to agree with this setting.
            settings().setInt(prefs::savedItemNo, 3);
            start(c.open());
            ASSERT_EQ(director().runningLayerName(), c.layer);
            const auto* back = firstWithTexture(c.backButton);
            ASSERT_TRUE(back);
            // In the fixture's 800 by 480 window this is the point (744, 432).
            EXPECT_EQ(centre(back), at(93, 90));

            // Marked after the scene is open, so the scene change made by start() does not count
            // among the events checked below.
            const size_t from = mark();
            if (byKey) backKey(); else tap(back);
            EXPECT_EQ(soundsSince(from), std::vector<std::string>{"ef_btn.mp3"});
            const auto scenes = eventsOf("scene", from);
            ASSERT_EQ(scenes.size(), 1u);
            EXPECT_EQ(scenes[0]["layer"], "GateSence");
            EXPECT_EQ(scenes[0]["transition"], c.transition);
            EXPECT_EQ(scenes[0]["duration"], 1.0);
            // Checked before the transition has run, so the family must already be chosen when the
            // list scene is put in place.
            EXPECT_EQ(GateSence::itemNo, 3);
            settle();
            EXPECT_EQ(director().runningLayerName(), "GateSence");
        }
    }
}

// Game305GateSence has no row because its createScene takes only a page and no music flag.
TEST_F(SelectTest, ChangeMusicFlagDecidesWhetherTheMusicRestarts) {
    struct Case {
        std::function<std::unique_ptr<Scene>(bool)> open;
        const char* music;
    };
    const Case cases[] = {
        {[](bool f) { return Game516GateSence::createScene(1, f); }, "bgmusic_game516_gate.mp3"},
        {[](bool f) { return Game582GateSence::createScene(1, f); }, "bgmusic_game582_gate.mp3"},
        {[](bool f) { return Game663GateSence::createScene(1, f); }, "game663_bgmusic_gate.mp3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.music);
        // Marked before start(), since the music event expected here comes from opening the scene.
        const size_t from = mark();
        start(c.open(true));
        const auto music = eventsOf("music", from);
        ASSERT_EQ(music.size(), 1u);
        EXPECT_EQ(music[0]["name"], c.music);
        EXPECT_EQ(music[0]["loop"], true);

        // The second scene is of the same class and opens with the flag false. The running track
        // must neither be started again nor stopped, hence two empty event lists and a player that
        // still reports playing.
        const size_t kept = mark();
        director().replaceScene(c.open(false));
        frames(2);
        EXPECT_TRUE(eventsOf("music", kept).empty());
        EXPECT_TRUE(eventsOf("music-stopped", kept).empty());
        EXPECT_TRUE(audio().isBackgroundMusicPlaying());
    }
}

// SetUp turns sound on again for each test, so clearing the flag here does not leak into the next
// one. Without a mark, eventsOf searches the log from its beginning.
TEST_F(SelectTest, NoMusicStartsWhenSoundIsOff) {
    GameUtil::isSoundOpen = false;
    start(Game582GateSence::createScene(1, true));
    director().replaceScene(Game663GateSence::createScene(1, true));
    director().replaceScene(Game516GateSence::createScene(1, true));
    frames(2);
    EXPECT_TRUE(eventsOf("music").empty());
}

TEST_F(SelectTest, OutOfRangePagesShowTheNearestPage) {
    struct Case {
        std::function<std::unique_ptr<Scene>(int)> open;
        int page, shown;
    };
    // The smallest int is written as a subtraction because 2147483648 does not fit an int literal.
    const Case cases[] = {
        {[](int p) { return Game582GateSence::createScene(p, true); }, 7, 2},
        {[](int p) { return Game582GateSence::createScene(p, true); }, 0, 1},
        {[](int p) { return Game582GateSence::createScene(p, true); }, -2147483647 - 1, 1},
        {[](int p) { return Game305GateSence::createScene(p); }, 3, 1},
        {[](int p) { return Game516GateSence::createScene(p, true); }, 2, 1},
        {[](int p) { return Game663GateSence::createScene(p, true); }, 112, 1},
        {[](int p) { return Game663GateSence::createScene(p, true); }, -1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        // Capturing starts before the scene is built, so a message written during createScene is
        // caught too. It has to end within the row, as GoogleTest allows one stderr capture at a
        // time.
        testing::internal::CaptureStderr();
        start(c.open(c.page));
        const std::string log = testing::internal::GetCapturedStderr();
        // The dynamic_cast in layer() also matches a base class, so this one line serves all the
        // scenes in the table.
        auto* l = layer<LevelSelectLayer>();
        ASSERT_TRUE(l);
        EXPECT_NE(log.find("page " + std::to_string(c.page)), std::string::npos) << log;
        const int perPage = int(l->icons().size());
        ASSERT_GT(perPage, 0);
        // Tags count on across pages. With nine icons to a page, page 2 would start at (2 - 1) * 9
        // + 1 = 10, while page 1 starts at 1 for any page size.
        EXPECT_EQ(l->icons().front()->tag(), (c.shown - 1) * perPage + 1);
    }
}
