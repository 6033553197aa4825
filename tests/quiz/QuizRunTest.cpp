// The run around the levels: what a new run and a continued one store and read, the question
// order, and leaving a level with the back key or button.
#include <algorithm>
#include <set>

#include "QuizFixture.h"
#include "select/Game516GateSence.h"
#include "engine/Audio.h"
#include "engine/Settings.h"

using namespace engine;

namespace {

// The stored order is a comma-separated text in which level n asks entry n, at index n - 1. The
// tests put a run and an order into the settings, start a level or the level select, and compare
// the question on screen with that entry. The settings have to be written before the start, and a
// new run replaces lives, finished level and order, so values meant to outlast it are stored
// afterwards. The later tests leave a level and come back, checking that the stored run is
// untouched.
std::vector<std::string> piecesOf(const std::string& order) {
    std::vector<std::string> pieces;
    quiz::split(order, ",", pieces);
    return pieces;
}

/// The order is 1 ... 300, each once, in decimal, with 299 commas and nothing else.
void expectWellFormedOrder(const std::string& order) {
    // 299 commas make 300 pieces. With each piece between 1 and 300 and 300 different values at
    // the end, no question can be missing or doubled.
    EXPECT_EQ(std::count(order.begin(), order.end(), ','), 299);
    std::set<int> seen;
    for (const std::string& piece : piecesOf(order)) {
        // Has to stop the helper here, because std::stoi throws on an empty piece.
        ASSERT_FALSE(piece.empty());
        EXPECT_EQ(piece.find_first_not_of("0123456789"), std::string::npos) << piece;
        const int q = std::stoi(piece);
        // Turning the number back into text catches leading zeros: "007" reads as 7 and comes back
        // as "7".
        EXPECT_EQ(std::to_string(q), piece);
        EXPECT_TRUE(q >= 1 && q <= 300) << q;
        seen.insert(q);
    }
    EXPECT_EQ(seen.size(), 300u);
}

// The default tells a setting that is not there from one stored as an empty text.
std::string storedOrder() { return settings().getString(prefs::qidStringGame516, "<none>"); }

}  // namespace

// The leftovers of the old run, 2 lives, level 57 and a three-entry order, must all be replaced;
// only the best of 80 is carried over.
TEST_F(QuizTest, ANewRunStartsWithFiveLivesAndANewlyShuffledOrder) {
    storeRun({2, 57, 80});
    settings().setString(prefs::qidStringGame516, "7,8,9");
    startLevel(1, true);
    EXPECT_EQ(storedRun(), (Run{5, 0, 80}));
    const std::string first = storedOrder();
    expectWellFormedOrder(first);
    EXPECT_FALSE(firstWithTexture("game516_msg_tishi.png"));  // not the very first run
    EXPECT_EQ(livesText(), "5");
    EXPECT_EQ(shownQuestion(), std::stoi(piecesOf(first)[0]));

    // A later new run draws another order; continuing keeps it.
    frames(80);
    startLevel(1, true);
    const std::string second = storedOrder();
    expectWellFormedOrder(second);
    EXPECT_NE(second, first);
    // Continuing at the second, a middle and the last level: level 150 must ask the entry at index
    // 149.
    for (int level : {2, 150, 300}) {
        startLevel(level, false);
        EXPECT_EQ(storedOrder(), second);
        EXPECT_EQ(shownQuestion(), std::stoi(piecesOf(second)[size_t(level - 1)])) << level;
    }
}

TEST_F(QuizTest, TheShuffleSwapsEachPlaceWithADrawnOne) {
    // Replays the draws: for i = 0 ... 299, j = rand() mod 300, swap when j differs.
    std::srand(99);
    std::vector<int> expected(300);
    for (int i = 0; i < 300; ++i) expected[size_t(i)] = i + 1;
    // One number is drawn for each place, even when it hits the place itself and nothing is
    // swapped. Skipping that draw would shift the numbers that follow.
    for (int i = 0; i < 300; ++i) {
        const int j = std::rand() % 300;
        if (j != i) std::swap(expected[size_t(i)], expected[size_t(j)]);
    }
    // The same seed again, so that newQuestionOrder draws the very numbers the loop above used.
    // Any other rand() call in between would break the match.
    std::srand(99);
    const auto pieces = piecesOf(quiz::newQuestionOrder());
    ASSERT_EQ(pieces.size(), 300u);
    for (size_t i = 0; i < 300; ++i) EXPECT_EQ(pieces[i], std::to_string(expected[i])) << i;

    // With a count of 0 a draw would be taken modulo 0, so the function must return before it; the
    // 7 shows that nothing was written either.
    int empty[1] = {7};
    quiz::randomArrayOrder(empty, 0);  // nothing to draw from, nothing drawn
    EXPECT_EQ(empty[0], 7);
}

// Two different fallbacks. With no entry at the level's index the whole order is drawn anew and
// stored; with an entry that gives no number from 1 to 300, question 1 is asked and the order
// stays.
TEST_F(QuizTest, AnOrderWithoutAnEntryForTheLevelIsDrawnAnewAndUnreadableEntriesAskQuestionOne) {
    std::string full;
    // Counts down from 300, so level 12 would ask 289. The expected 1, 12 and 45 can therefore
    // come only from the replaced piece.
    for (int q = 300; q >= 1; --q) full += std::to_string(q) + (q > 1 ? "," : "");
    // Puts one piece in place of another and joins the list again, leaving the number of entries
    // alone. The index is zero-based: 11 is the entry of level 12.
    auto withPiece = [&](size_t index, const std::string& piece) {
        auto pieces = piecesOf(full);
        pieces[index] = piece;
        std::string text = pieces[0];
        for (size_t i = 1; i < pieces.size(); ++i) text += "," + pieces[i];
        return text;
    };
    struct Case {
        const char* what;
        bool stored;
        std::string order;
        int level;
        int question;  ///< 0: a new order is drawn and the level asks its entry
    };
    // Cutting at ",150," leaves 300 down to 151, which is 150 entries and none for level 200.
    // Dropping the last comma leaves 299, none for level 300. The garbage has no comma and so is a
    // single piece: level 1 finds it unreadable and asks question 1, level 2 finds nothing and
    // draws.
    const Case cases[] = {
        {"missing", false, "", 7, 0},
        {"empty", true, "", 1, 0},
        {"shorter than the level", true, "5,6,7", 10, 0},
        {"short, but long enough", true, "5,6,7", 2, 6},
        {"cut short mid-run", true, full.substr(0, full.find(",150,")), 200, 0},
        {"one comma too few", true, full.substr(0, full.rfind(',')), 300, 0},
        {"not a number", true, withPiece(11, "abc"), 12, 1},
        {"empty entry", true, withPiece(11, ""), 12, 1},
        {"zero", true, withPiece(11, "0"), 12, 1},
        {"above 300", true, withPiece(11, "301"), 12, 1},
        {"negative", true, withPiece(11, "-4"), 12, 1},
        {"too big for an int", true, withPiece(11, "99999999999999999999"), 12, 1},
        {"digits, then rubbish", true, withPiece(11, "12abc"), 12, 12},
        {"blank before the digits", true, withPiece(11, " 45"), 12, 45},
        {"garbage, level 1", true, "\x01\xff;;;", 1, 1},
        {"garbage, level 2", true, "\x01\xff;;;", 2, 0},
        {"no separators at all", true, std::string(5000, '9'), 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A missing setting and an empty one are separate cases, so the first is removed instead
        // of being set to "".
        if (c.stored)
            settings().setString(prefs::qidStringGame516, c.order);
        else
            settings().remove(prefs::qidStringGame516);
        startLevel(c.level, false);
        ASSERT_TRUE(quiz());
        for (int n = 1; n <= 4; ++n) EXPECT_TRUE(wire(n));
        if (c.question) {
            EXPECT_EQ(shownQuestion(), c.question);
            EXPECT_EQ(storedOrder(), c.order);  // kept as it was
        } else {
            const std::string drawn = storedOrder();
            expectWellFormedOrder(drawn);
            EXPECT_EQ(shownQuestion(), std::stoi(piecesOf(drawn)[size_t(c.level - 1)]));
        }
    }
}

TEST_F(QuizTest, BackDuringALevelSavesNothingAndContinueReopensItWithAFreshTime) {
    storeRun({3, 4, 10});
    settings().setString(prefs::qidStringGame516, "");
    startLevel(1, true);
    // Has to follow the new run, which stored 5 lives and level 0 itself.
    storeRun({3, 4, 10});  // as if levels 1 to 4 were played
    const std::string order = storedOrder();
    startLevel(5, false);
    const int question = shownQuestion();
    const int right = rightWire();
    // Picks a wrong wire, wire 1 unless that is the right one. A single wrong cut leaves the level
    // undecided and the clock running.
    cut(right == 1 ? 2 : 1);
    frames(400);
    // Level 5 has 60 s, and 400 frames at 40 a second take 10 of them.
    EXPECT_EQ(countdownText(), "50");

    const size_t from = mark();
    tap(firstWithTexture("btn_fallback.png"));
    EXPECT_EQ(soundsSince(from), std::vector<std::string>{"ef_btn.mp3"});
    auto scenes = eventsOf("scene", from);
    ASSERT_EQ(scenes.size(), 1u);
    EXPECT_EQ(scenes[0]["layer"], "Game516GateSence");
    EXPECT_EQ(scenes[0]["transition"], "fade-down");
    EXPECT_EQ(scenes[0]["duration"], 1.0);
    settle();
    EXPECT_EQ(Game516GateSence::curentPageNo, 1);
    EXPECT_EQ(audio().currentMusic(), "bgmusic_game516_gate.mp3");
    EXPECT_EQ(storedRun(), (Run{3, 4, 10}));
    EXPECT_EQ(storedOrder(), order);
    // Stricter than comparing values: not even an unchanged setting may have been written since
    // the mark.
    EXPECT_TRUE(eventsOf("setting", from).empty());

    // Continue: the same level and question, every wire whole and the whole time again.
    tap(layer<Game516GateSence>()->icons()[1]);
    settle();
    ASSERT_TRUE(quiz());
    // Still 4 levels finished, so continue opens 4 + 1.
    EXPECT_EQ(GameSence516::id, 5);
    EXPECT_FALSE(GameSence516::isNew);
    EXPECT_EQ(levelText(), "5");
    EXPECT_EQ(shownQuestion(), question);
    EXPECT_EQ(countdownText(), "59");  // 60, and one second ran through the transition
    for (int n = 1; n <= 4; ++n) EXPECT_FALSE(isCut(n));
}

TEST_F(QuizTest, TheBackKeyLeavesAtAnyMomentAndStopsTheCountdown) {
    // Playing, decided (bomb still smoking), and on the result screen.
    for (int waitFrames : {-1, 10, 80}) {
        SCOPED_TRACE(waitFrames);
        storeRun({2, 8, 8});
        startLevel(9, false);
        if (waitFrames >= 0) {
            cut(rightWire());
            frames(waitFrames);
        }
        const size_t from = mark();
        // Taken after the cut and the wait, so it holds what was stored by then; the back key must
        // add nothing to it.
        const Run before = storedRun();
        backKey();
        EXPECT_EQ(soundsSince(from), std::vector<std::string>{"ef_btn.mp3"});
        ASSERT_EQ(eventsOf("scene", from).size(), 1u);
        EXPECT_EQ(eventsOf("scene", from)[0]["transition"], "fade-down");
        settle();
        EXPECT_EQ(director().runningLayerName(), "Game516GateSence");
        EXPECT_EQ(storedRun(), before);
        // The frames run by settle would bring out a tick if the countdown had outlived the level.
        for (const std::string& s : soundsSince(from)) EXPECT_NE(s, "game516_di.mp3");
    }
}

TEST_F(QuizTest, TheLevelSelectStartsANewRunOrContinuesAfterTheStoredLevel) {
    struct Case {
        int stored;
        int icon;
        int level;
        bool isNew;
    };
    // Icon 1 starts at level 1 whatever is stored. Icon 2 goes to the stored level plus one, so
    // 150 leads to 151, but 300 stays at 300, and 0 counts as a new run.
    const Case cases[] = {{0, 2, 1, true},
                          {150, 1, 1, true},
                          {150, 2, 151, false},
                          {299, 2, 300, false},
                          {300, 2, 300, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.stored << " icon " << c.icon);
        storeRun({3, c.stored, 300});
        start(Game516GateSence::createScene(1, true));
        const size_t from = mark();
        // The table counts icons from 1, the list from 0.
        tap(layer<Game516GateSence>()->icons()[size_t(c.icon - 1)]);
        expectPlayScene(from, true, "GameSence516");
        EXPECT_EQ(GameSence516::id, c.level);
        EXPECT_EQ(GameSence516::isNew, c.isNew);
        EXPECT_EQ(levelText(), std::to_string(c.level));
        EXPECT_EQ(livesText(), c.isNew ? "5" : "3");
    }
}
