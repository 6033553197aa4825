// A quiz level as a child plays it: the tip, the countdown, cutting wires, the bomb.
#include <algorithm>
#include <array>

#include "QuizFixture.h"
#include "engine/Audio.h"
#include "engine/Settings.h"

using namespace engine;

namespace {
const char* kNoChange = "game516_life_nothing.png";
const char* kLifeUp = "game516_life_add.png";
const char* kLifeDown = "game516_life_rm.png";

// Returns int, so that callers can compare it with plain numbers without mixing signed and
// unsigned.
int count(const std::vector<std::string>& sounds, const std::string& name) {
    return int(std::count(sounds.begin(), sounds.end(), name));
}
}  // namespace

// No run is stored before the start, so the best score is not yet above 0 and the tip comes up.
// Tests that want no tip store a best score first.
TEST_F(QuizTest, TheVeryFirstRunWaitsOnTheTipUntilItIsTouched) {
    GameUtil::isSoundOpen = true;
    startLevel(1, true);
    EXPECT_EQ(audio().currentMusic(), "bgmusic_game516.mp3");
    const Node* tip = firstWithTexture("game516_msg_tishi.png");
    ASSERT_TRUE(tip);
    EXPECT_EQ(tip->position(), at(50, 50));
    // Wires and bomb are not there at all while the tip is up, rather than merely hidden.
    EXPECT_FALSE(wire(1));
    EXPECT_FALSE(firstWithTexture("game516_boom.png"));

    size_t from = mark();
    // Five seconds at 40 frames each: a countdown running behind the tip would have ticked.
    frames(200);
    EXPECT_TRUE(soundsSince(from).empty());

    from = mark();
    tap(tip);
    // The click, then the question read out as it appears.
    EXPECT_EQ(soundsSince(from), (std::vector<std::string>{"ef_btn.mp3", quiz::questionClip(shownQuestion())}));
    EXPECT_FALSE(firstWithTexture("game516_msg_tishi.png"));
    for (int n = 1; n <= 4; ++n) EXPECT_TRUE(wire(n));
    EXPECT_EQ(countdownText(), "60");
    from = mark();
    // 40 frames make one second of the countdown, hence one tick and 59.
    frames(40);
    EXPECT_EQ(soundsSince(from), std::vector<std::string>{"game516_di.mp3"});
    EXPECT_EQ(countdownText(), "59");
}

TEST_F(QuizTest, TheFieldShowsTheQuestionItsAnswersAndFourPulsingWires) {
    storeRun({3, 41, 41});
    startLevel(42, false);
    ASSERT_TRUE(quiz());
    EXPECT_EQ(levelText(), "42");
    EXPECT_EQ(livesText(), "3");
    // Level 42 lies in the row of levels 31 to 50, which get 45 seconds.
    EXPECT_EQ(countdownText(), "45");
    const int q = shownQuestion();
    // Question numbers start at 1, and the number goes into the answer keys below.
    ASSERT_GE(q, 1);
    const char* letters = "ABCD";
    // The order is A to D: upper left, upper right, lower left, lower right, as y grows upwards.
    const std::array<Vec2, 4> panels{at(25, 75), at(75, 75), at(25, 25), at(75, 25)};
    const std::array<Vec2, 4> lines{at(40, 66), at(63, 66), at(36, 35), at(63, 35)};
    const std::array<float, 4> rotations{40, 145, 145, 30};
    for (int n = 1; n <= 4; ++n) {
        SCOPED_TRACE(n);
        const Node* panel = firstWithTexture(scene::numbered("game516_answerbg_", n, ".png"));
        ASSERT_TRUE(panel);
        EXPECT_EQ(panel->position(), panels[n - 1]);
        EXPECT_EQ(panel->tag(), n);
        // The key joins letter and question: for wire 3 and question 8 it is game516_answerC_8.
        const std::string answer = texts().get(
            scene::numbered(std::string("game516_answer") + letters[n - 1] + "_", q, ""));
        EXPECT_EQ(textAt(panels[n - 1] + at(2, 0)), answer);
        const Node* w = wire(n);
        EXPECT_EQ(w->position(), lines[n - 1]);
        EXPECT_EQ(w->rotation(), rotations[n - 1]);
        EXPECT_EQ(w->zOrder(), 1);
        // The pulse is a running action, so a count above 0 stands for it here; a cut wire must
        // have none.
        EXPECT_GT(w->runningActionCount(), 0u);
    }
}

TEST_F(QuizTest, ThreeWrongWiresInAnyOrderWinAtTheThirdCut) {
    // next_permutation visits all six orders only when it starts from the sorted one, and returns
    // false after the last.
    std::array<int, 3> order{0, 1, 2};
    do {
        // Stored again for each order, as the win before has changed the lives and the finished
        // level.
        storeRun({4, 19, 30});
        startLevel(20, false);
        const int right = rightWire();
        ASSERT_GE(right, 1);
        std::vector<int> wrong;
        // The wrong wires in rising order, which the permutation then indexes. With right wire 2
        // they are 1, 3 and 4, and the order 2, 0, 1 cuts 4, 1 and 3.
        for (int n = 1; n <= 4; ++n)
            if (n != right) wrong.push_back(n);
        const bool bonus = isBonusLevel();
        SCOPED_TRACE(testing::Message() << "right " << right << " order " << wrong[order[0]]
                                        << wrong[order[1]] << wrong[order[2]]);

        for (int i = 0; i < 3; ++i) {
            const size_t from = mark();
            cut(wrong[order[i]]);
            EXPECT_EQ(soundsSince(from), std::vector<std::string>{"game516_right.mp3"});
            EXPECT_TRUE(isCut(wrong[order[i]]));
            EXPECT_EQ(wire(wrong[order[i]])->runningActionCount(), 0u);
            // The sign of the life change must appear at the third cut (i is 2) and not sooner.
            EXPECT_EQ(firstWithTexture(bonus ? kLifeUp : kNoChange) != nullptr, i == 2);
        }
        EXPECT_FALSE(isCut(right));
        EXPECT_TRUE(firstWithTexture("game516_boom.png")->isVisible());

        // Decided: the countdown stops and no wire answers any more, not even the right one.
        const size_t from = mark();
        cut(right);
        cut(wrong[order[0]]);
        ASSERT_TRUE(waitForResult());
        // The marker was set before the two late cuts, so this also shows that they made no sound.
        EXPECT_EQ(soundsSince(from), std::vector<std::string>{"game516_game_success.mp3"});
        EXPECT_FALSE(isCut(right));
        EXPECT_TRUE(firstWithTexture("game516_resultbg_success.png"));
        // A bonus level turns 4 lives into 5; the best stays 30, as 20 does not beat it.
        EXPECT_EQ(storedRun(), (Run{bonus ? 5 : 4, 20, 30}));
    } while (std::next_permutation(order.begin(), order.end()));
}

TEST_F(QuizTest, TouchingACutWireBuzzesAndChangesNothing) {
    startLevel(5, false);
    const int right = rightWire();
    const int first = right == 1 ? 2 : 1;
    cut(first);
    // One cut and three more touches of the same wire: if repeats counted as cuts, the third would
    // win the level.
    for (int i = 0; i < 3; ++i) {
        const size_t from = mark();
        cut(first);
        EXPECT_EQ(soundsSince(from), std::vector<std::string>{"game516_wrong.mp3"});
    }
    int cuts = 0;
    for (int n = 1; n <= 4; ++n) cuts += isCut(n);
    EXPECT_EQ(cuts, 1);
    // Either sign would mean that the level was decided.
    EXPECT_FALSE(firstWithTexture(kNoChange) || firstWithTexture(kLifeUp));
}

TEST_F(QuizTest, TheRightWireFirstBlowsTheBombAndCostsALife) {
    storeRun({3, 76, 80});
    startLevel(77, false);
    const int right = rightWire();
    const size_t from = mark();
    cut(right);
    EXPECT_EQ(soundsSince(from), std::vector<std::string>{"game516_boon.mp3"});

    // The field vanishes; the question and the badges stay.
    for (int n = 1; n <= 4; ++n) {
        EXPECT_FALSE(wire(n)->isVisible());
        EXPECT_FALSE(
            firstWithTexture(scene::numbered("game516_answerbg_", n, ".png"))->isVisible());
    }
    EXPECT_FALSE(firstWithTexture("game516_boom.png")->isVisible());
    // The answer texts are told from the labels that stay by their z-order of 2.
    for (const auto* n : nodes())
        if (dynamic_cast<const Label*>(n) && n->zOrder() == 2) {
            EXPECT_FALSE(n->isVisible());
        }
    EXPECT_TRUE(firstWithTexture("game516_gate.png")->isVisible());
    EXPECT_TRUE(firstWithTexture("game516_life.png")->isVisible());
    EXPECT_NE(shownQuestion(), 0);

    // Seven splash frames, a quarter second each, then the splash goes.
    std::vector<std::string> shown;
    int splashFrames = 0;
    // Counts the frames until no splash is found. The limit of 100 ends the loop if the splash
    // never goes, and the count check below then fails.
    for (; splashFrames < 100; ++splashFrames) {
        const Node* splash = nullptr;
        for (const auto* n : nodes())
            if (n->dumpTexture().rfind("game516_splash_", 0) == 0) splash = n;
        if (!splash) break;
        EXPECT_EQ(splash->position(), at(50, 50));
        // A picture stays for several frames, so its name is added only when it changes. The list
        // then holds each picture once, in the order shown.
        if (shown.empty() || shown.back() != splash->dumpTexture())
            shown.push_back(splash->dumpTexture());
        frames(1);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"game516_splash_1.png", "game516_splash_2.png",
                                               "game516_splash_3.png", "game516_splash_4.png",
                                               "game516_splash_5.png", "game516_splash_6.png",
                                               "game516_splash_7.png"}));
    // Seven pictures of 0.25 s are 1.75 s, which is 70 frames; two frames either way are allowed
    // for rounding.
    EXPECT_NEAR(splashFrames, 70, 2);

    // Meanwhile the minus sign rose 50 design units and faded, and the result came up.
    const Node* sign = firstWithTexture(kLifeDown);
    ASSERT_TRUE(sign);
    // The rise is measured from the middle of the scene.
    EXPECT_FLOAT_EQ(sign->position().y, at(50, 50).y + 50);
    EXPECT_EQ(sign->opacity(), 0);
    EXPECT_TRUE(firstWithTexture("game516_resultbg_fail.png"));
    EXPECT_TRUE(resultButton());
    EXPECT_EQ(livesText(), "2");
    // The panel has its own number, apart from the badge checked above.
    EXPECT_EQ(textAt(at(56, 43)), "2");
    // 3 lives become 2, and the lost level 77 counts as finished but does not beat the best of 80.
    EXPECT_EQ(storedRun(), (Run{2, 77, 80}));
}

TEST_F(QuizTest, RunningOutOfTimeTicksEverySecondButAtZeroAndBlowsTheBomb) {
    storeRun({5, 250, 250});
    startLevel(251, false);
    EXPECT_EQ(countdownText(), "15");
    // The first second ends 40 frames after the level was made, one of which has run.
    size_t from = mark();
    // One frame ran at the start, so 38 more make 39, one short of the first second.
    frames(38);
    EXPECT_EQ(countdownText(), "15");
    frames(1);
    EXPECT_EQ(countdownText(), "14");
    EXPECT_EQ(soundsSince(from), std::vector<std::string>{"game516_di.mp3"});

    // Thirteen more seconds take 14 down to 1, and with the tick already heard that makes 14
    // ticks.
    frames(13 * 40);
    EXPECT_EQ(countdownText(), "1");
    EXPECT_EQ(count(soundsSince(from), "game516_di.mp3"), 14);
    from = mark();
    // The fifteenth second brings the countdown to 0: the explosion sounds in place of the tick.
    frames(40);
    EXPECT_EQ(countdownText(), "0");
    EXPECT_EQ(soundsSince(from), std::vector<std::string>{"game516_boon.mp3"});
    EXPECT_TRUE(firstWithTexture(kLifeDown));

    ASSERT_TRUE(waitForResult());
    // Five more seconds without a tick show that the countdown has stopped for good.
    frames(200);
    EXPECT_EQ(count(soundsSince(from), "game516_di.mp3"), 0);
    EXPECT_EQ(storedRun(), (Run{4, 251, 251}));
}

TEST_F(QuizTest, EachLevelGetsTheTimeOfItsRow) {
    struct Row {
        int level, seconds;
    };
    // The first and last level of each row, so a limit moved by one level shows: 50 still gets 45
    // seconds, 51 gets 40.
    const Row rows[] = {{1, 60},   {10, 60},  {11, 55},  {20, 55},  {21, 50},  {30, 50},  {31, 45},
                        {50, 45},  {51, 40},  {75, 40},  {76, 35},  {100, 35}, {101, 30}, {150, 30},
                        {151, 25}, {200, 25}, {201, 20}, {250, 20}, {251, 15}, {300, 15}};
    for (const Row& row : rows) {
        startLevel(row.level, false);
        EXPECT_EQ(countdownText(), std::to_string(row.seconds)) << row.level;
        EXPECT_EQ(levelText(), std::to_string(row.level));
    }
}

// None of the three texts begins with a digit, so none names a wire; in x3 the digit comes too
// late. No cut can then match the right answer.
TEST_F(QuizTest, AMissingOrNonNumericRightAnswerLetsAnyThreeCutsWin) {
    for (const char* right : {"", "B", "x3"}) {
        SCOPED_TRACE(right);
        // Fixes the order of the questions: level 2 takes the second entry, question 8, whose key
        // is changed below.
        settings().setString(prefs::qidStringGame516, "9,8,7");
        startLevel(2, false);
        ASSERT_EQ(shownQuestion(), 8);
        const std::string key = "game516_right_8";
        // Kept so that the end of the turn can put it back; the next turn reads this text again.
        const std::string kept = texts().get(key);
        texts().set(key, right);
        // The wire the unchanged text names, or 1 if it does not start with a number.
        const int wasRight = quiz::leadingInt(kept).value_or(1);
        const size_t from = mark();
        // The asset's right answer first: it is a safe cut now.
        cut(wasRight);
        int others = 0;
        // Two more wires after the first cut make three, enough to win, and the fourth is left
        // alone.
        for (int n = 1; n <= 4 && others < 2; ++n) {
            if (n == wasRight) continue;
            cut(n);
            ++others;
        }
        EXPECT_EQ(count(soundsSince(from), "game516_right.mp3"), 3);
        EXPECT_EQ(count(soundsSince(from), "game516_boon.mp3"), 0);
        EXPECT_TRUE(firstWithTexture(kNoChange) || firstWithTexture(kLifeUp));
        texts().set(key, kept);
    }
}
