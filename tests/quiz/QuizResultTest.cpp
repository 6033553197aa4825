// The end of a quiz level: the life change and the four results, what each stores and where
// its button leads.
#include "QuizFixture.h"
#include "select/Game516GateSence.h"

using namespace engine;

namespace {
// Gathers the strings of the labels in the number font, in the order nodes() lists them. The tests
// compare the whole vector, so an extra, missing or swapped number fails, and an empty vector
// means that no such number is on screen.
std::vector<std::string> resultNumbers() {
    std::vector<std::string> out;
    // The cast gives null for a node that is no label, and the check on l then skips it before its
    // font is read.
    for (const auto* n : SelectTest::nodes())
        if (auto* l = dynamic_cast<const Label*>(n); l && l->fontName() == "num.fnt")
            out.push_back(l->string());
    return out;
}
}  // namespace

// Plays one run from level 1 until it has won both a bonus level and a normal one, at most 40
// levels. The two flags checked at the end catch a run in which one kind never came up.
TEST_F(QuizTest, WinningABonusLevelAddsALifeAndANormalOneKeepsThem) {
    bool sawBonus = false, sawNormal = false;
    // The best of 50 lies above the 40 levels the loop can reach, so max(50, level) stays 50 and a
    // win must not lower it.
    storeRun({2, 0, 50});
    startLevel(1, true);  // a new run without the tip
    for (int level = 1; level <= 40 && !(sawBonus && sawNormal); ++level) {
        SCOPED_TRACE(level);
        const bool bonus = isBonusLevel();
        // Read before the wires are cut, because the win stores a new number.
        const int lives = storedRun().lives;
        if (bonus) {
            const Node* sign = firstWithTexture("game516_life_jlg.png");
            EXPECT_EQ(sign->position(), at(25, 46));
        }
        cutWrongWires();
        EXPECT_TRUE(firstWithTexture(bonus ? "game516_life_add.png" : "game516_life_nothing.png"));
        ASSERT_TRUE(waitForResult());
        EXPECT_TRUE(firstWithTexture("game516_resultbg_success.png"));
        // With 5 lives, a bonus level makes 6 and a normal one leaves 5; badge, panel and stored
        // run must all agree on it.
        const int now = lives + (bonus ? 1 : 0);
        EXPECT_EQ(livesText(), std::to_string(now));
        EXPECT_EQ(resultNumbers(), std::vector<std::string>{std::to_string(now)});
        EXPECT_EQ(storedRun(), (Run{now, level, std::max(50, level)}));
        (bonus ? sawBonus : sawNormal) = true;

        // The bonus sign blinks for 3 s and goes.
        frames(70);
        // At 40 frames a second, 70 frames are 1.75 s; the rest of the blinking has passed while
        // the level was played and its result awaited.
        EXPECT_FALSE(firstWithTexture("game516_life_jlg.png"));

        const size_t from = mark();
        tap(resultButton());
        // The click, then the next level reads its question out.
        const auto sounds = soundsSince(from);
        ASSERT_FALSE(sounds.empty());
        EXPECT_EQ(sounds[0], "ef_btn.mp3");
        ASSERT_EQ(sounds.size(), 2u);
        // rfind with position 0 looks only at the start, so this is a prefix test: the number of
        // the next question is not known here.
        EXPECT_EQ(sounds[1].rfind("game516_ask_", 0), 0u) << sounds[1];
        const auto scenes = eventsOf("scene", from);
        ASSERT_EQ(scenes.size(), 1u);
        EXPECT_EQ(scenes[0]["layer"], "GameSence516");
        EXPECT_EQ(scenes[0]["transition"], "flip-y");
        EXPECT_EQ(scenes[0]["duration"], 1.0);
        // Lets the flip end, so that the checks see the next level. The loop's next turn plays
        // this same level without starting one itself.
        settle();
        EXPECT_EQ(GameSence516::id, level + 1);
        EXPECT_TRUE(GameSence516::isNew);
        EXPECT_EQ(levelText(), std::to_string(level + 1));
    }
    EXPECT_TRUE(sawBonus);
    EXPECT_TRUE(sawNormal);
}

TEST_F(QuizTest, LosingTheLastLifeShowsTheOverPanelAndEndsTheRun) {
    struct Case {
        int level, best, shownBest;
    };
    // Both cases lose at level 42: a best of 30 is beaten and shown as 42, a best of 120 stays.
    for (const Case c : {Case{42, 30, 42}, Case{42, 120, 120}}) {
        SCOPED_TRACE(c.best);
        // One life left, so the single cut of the right wire brings it to 0.
        storeRun({1, c.level - 1, c.best});
        startLevel(c.level, false);
        const size_t from = mark();
        cut(rightWire());
        ASSERT_TRUE(waitForResult());
        EXPECT_EQ(soundsSince(from),
                  (std::vector<std::string>{"game516_boon.mp3", "game516_game_over.mp3"}));
        EXPECT_TRUE(firstWithTexture("game516_resultbg_over.png"));
        EXPECT_TRUE(firstWithTexture("game516_resultbtn_back.png"));
        EXPECT_EQ(livesText(), "0");
        EXPECT_EQ(resultNumbers(),
                  (std::vector<std::string>{std::to_string(c.level), std::to_string(c.shownBest)}));
        for (const auto* n : nodes())
            if (auto* l = dynamic_cast<const Label*>(n); l && l->fontName() == "num.fnt") {
                EXPECT_EQ(l->textColor(), colors::red);
                // Anchored at the left edge, 42 and 120 start at the same place whatever their
                // number of digits.
                EXPECT_EQ(l->anchor(), Vec2(0, 0.5f));
            }
        // The vector above gives only the order of the numbers; these two lines tie each one to
        // its place on the panel.
        EXPECT_EQ(textAt(at(63, 46)), std::to_string(c.level));
        EXPECT_EQ(textAt(at(63, 33)), std::to_string(c.shownBest));
        // The badge shows 0 lives, yet the stored run is already a fresh one with 5 lives and no
        // finished level. Only the best score outlives the loss.
        EXPECT_EQ(storedRun(), (Run{5, 0, c.shownBest}));

        // Back to the level select, where continue now starts a new run.
        tap(resultButton());
        settle();
        auto* select = layer<Game516GateSence>();
        ASSERT_TRUE(select);
        tap(select->icons()[1]);
        settle();
        EXPECT_EQ(GameSence516::id, 1);
        EXPECT_TRUE(GameSence516::isNew);
        EXPECT_EQ(livesText(), "5");
    }
}

// Covers all four pairs of won or lost with 1 or 4 lives. Losing the last life here must give the
// finish panel too, not the over panel.
TEST_F(QuizTest, LevelThreeHundredWonOrLostFinishesTheRun) {
    for (bool win : {true, false}) {
        for (int lives : {1, 4}) {
            SCOPED_TRACE(testing::Message() << (win ? "won" : "lost") << " with " << lives);
            storeRun({lives, 299, 299});
            startLevel(300, false);
            const size_t from = mark();
            if (win)
                cutWrongWires();
            else
                cut(rightWire());
            ASSERT_TRUE(waitForResult());
            // Only the last sound is compared, since the cuts before it sound different in a win
            // and in a loss.
            EXPECT_EQ(soundsSince(from).back(), "game516_game_finish.mp3");
            EXPECT_TRUE(firstWithTexture("game516_resultbg_finish.png"));
            EXPECT_TRUE(firstWithTexture("game516_resultbtn_back.png"));
            EXPECT_TRUE(resultNumbers().empty());
            // The best rises from 299 to 300 even when the level is lost, and the rest goes back
            // to the start of a run.
            EXPECT_EQ(storedRun(), (Run{5, 0, 300}));

            const size_t back = mark();
            tap(resultButton());
            EXPECT_EQ(soundsSince(back), std::vector<std::string>{"ef_btn.mp3"});
            ASSERT_EQ(eventsOf("scene", back).size(), 1u);
            EXPECT_EQ(eventsOf("scene", back)[0]["layer"], "Game516GateSence");
            EXPECT_EQ(eventsOf("scene", back)[0]["transition"], "fade-down");
            settle();
        }
    }
}

TEST_F(QuizTest, AFailedLevelStillCountsAsFinishedAndNextGoesOn) {
    storeRun({4, 9, 12});
    startLevel(10, false);
    cut(rightWire());
    ASSERT_TRUE(waitForResult());
    EXPECT_TRUE(firstWithTexture("game516_resultbg_fail.png"));
    EXPECT_TRUE(firstWithTexture("game516_resultbtn_next.png"));
    EXPECT_EQ(resultNumbers(), std::vector<std::string>{"3"});
    // One life less, level 10 counted as finished, and the best stays 12 because 10 does not beat
    // it.
    EXPECT_EQ(storedRun(), (Run{3, 10, 12}));
    tap(resultButton());
    settle();
    EXPECT_EQ(GameSence516::id, 11);
    // Level 11 starts at 55 seconds, so one second less is 54.
    EXPECT_EQ(countdownText(), "54");  // the countdown ran through the 1 s flip
    EXPECT_EQ(livesText(), "3");
}
