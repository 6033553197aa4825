// The whack-a-hamster level select: locks by the highest passed level, the pulse on the
// next level to play, one page.
#include "SelectFixture.h"
#include "app/Keys.h"
#include "select/Game663GateSence.h"
#include "engine/Settings.h"

using namespace engine;

namespace {

constexpr const char* kOpen = "game663_gateicon.png";
constexpr const char* kClosed = "game663_gateicon_close.png";

}  // namespace

TEST_F(SelectTest, HamsterLocksFollowTheHighestPassedLevel) {
    struct Case {
        int stored;
        // False removes the key, which keeps a player who has never passed a level apart from one
        // with a stored 0. Both must see the same page.
        bool written;
        int open;   // levels 1..open are unlocked
        int pulse;  // 0: none
    };
    // One level more than the highest passed one is open, up to nine: 4 passed opens 1 to 5 and
    // level 5 pulses. With 9 passed there is no next level, so nothing pulses.
    const Case cases[] = {
        {0, false, 1, 1}, {0, true, 1, 1}, {4, true, 5, 5}, {8, true, 9, 9}, {9, true, 9, 0},
        // Out of range: below 0 counts as nothing passed, above 9 as everything passed.
        {-3, true, 1, 1}, {1000, true, 9, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        if (c.written) settings().setInt(prefs::finishGateIdGame663, c.stored);
        else settings().remove(prefs::finishGateIdGame663);
        start(Game663GateSence::createScene(1, true));
        auto* l = layer<Game663GateSence>();
        ASSERT_TRUE(l);
        ASSERT_EQ(l->icons().size(), 9u);
        std::vector<std::string> labels;
        for (const Sprite* icon : l->icons()) {
            const int level = icon->tag();
            SCOPED_TRACE(level);
            EXPECT_EQ(icon->dumpTexture(), level <= c.open ? kOpen : kClosed);
            EXPECT_EQ(icon->zOrder(), 2);
            // Checked for every icon, so a pulse on a wrong level fails too. Tags start at 1, so a
            // pulse of 0 matches none and all icons must be still.
            EXPECT_EQ(icon->runningActionCount() > 0, level == c.pulse);
            // Only open levels carry a number, so the expected labels grow along with the unlocked
            // icons and stop at the first locked one.
            if (level <= c.open) labels.push_back(std::to_string(level));
        }
        EXPECT_EQ(labelTexts(), labels);
        // No page buttons on the only page.
        EXPECT_FALSE(firstWithTexture("btn_prev2.png"));
        EXPECT_FALSE(firstWithTexture("btn_next2.png"));
        // Reading never rewrites the player's progress.
        if (c.written) {
            // The limits apply to what is shown, not to what is stored: -3 and 1000 must still be
            // there after the page has opened.
            EXPECT_EQ(settings().getInt(prefs::finishGateIdGame663, 0), c.stored);
        }
    }
}

TEST_F(SelectTest, HamsterFreshInstallShowsLevelOneNumberedAndPulsing) {
    start(Game663GateSence::createScene(1, true));
    auto* l = layer<Game663GateSence>();
    ASSERT_TRUE(l);
    // Four icons stand in the upper row and five in the lower, both 20 percent apart. The lower
    // row starts 10 percent further left, so its icons sit between those above.
    const std::vector<Vec2> grid = {at(20, 55), at(40, 55), at(60, 55), at(80, 55), at(10, 25),
                                    at(30, 25), at(50, 25), at(70, 25), at(90, 25)};
    for (size_t i = 0; i < 9; ++i) {
        EXPECT_EQ(l->icons()[i]->tag(), int(i + 1));
        EXPECT_EQ(l->icons()[i]->position(), grid[i]);
    }
    const Node* label = nullptr;
    // The loop keeps the last label it meets. On a fresh install only level 1 is open and
    // numbered, so there is just one to find.
    for (const Node* n : nodes())
        if (dynamic_cast<const Label*>(n)) label = n;
    ASSERT_TRUE(label);
    EXPECT_EQ(label->dumpText(), "1");
    EXPECT_EQ(label->position(), grid[0] - Vec2(3, 0));
    EXPECT_EQ(label->zOrder(), 2);
    EXPECT_EQ(static_cast<const Label*>(label)->textColor(), colors::black);
    // The number has to move together with its icon, so the label needs a running action of its
    // own.
    EXPECT_GT(label->runningActionCount(), 0u);
}

// With 2 passed, levels 1 to 3 are open and 4 to 9 locked. One scene serves all six taps because a
// locked icon opens nothing.
TEST_F(SelectTest, LockedHamsterLevelOnlyPlaysTheErrorSound) {
    settings().setInt(prefs::finishGateIdGame663, 2);
    start(Game663GateSence::createScene(1, true));
    for (int level = 4; level <= 9; ++level) {
        SCOPED_TRACE(level);
        const size_t from = mark();
        tap(layer<Game663GateSence>()->icons()[size_t(level - 1)]);
        EXPECT_EQ(soundsSince(from), std::vector<std::string>{"ef_error.mp3"});
        EXPECT_TRUE(eventsOf("scene", from).empty());
    }
}

TEST_F(SelectTest, UnlockedHamsterLevelOpensThePlayScene) {
    settings().setInt(prefs::finishGateIdGame663, 2);
    start(Game663GateSence::createScene(1, true));
    const size_t from = mark();
    // Index 2 is level 3, one past the highest passed level and so the last one open: the boundary
    // opposite to level 4 in the test above.
    tap(layer<Game663GateSence>()->icons()[2]);
    expectPlayScene(from, Game663GateSence::levelScene(3), "Game663GameSence");
}

// The only page is both first and last, so neither direction may turn it. Unlike the baby select,
// this one does not wrap round.
TEST_F(SelectTest, HamsterSwipesAtTheEndsOnlyPlayTheWrongSound) {
    start(Game663GateSence::createScene(1, true));
    for (bool right : {true, false}) {
        const size_t from = mark();
        drag(at(right ? 30 : 70, 80), at(right ? 70 : 30, 80));
        EXPECT_EQ(soundsSince(from), std::vector<std::string>{"ef_wrong.mp3"});
        EXPECT_TRUE(eventsOf("scene", from).empty());
    }
}
