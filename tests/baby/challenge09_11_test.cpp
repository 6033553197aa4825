// Challenges 9, 10 and 11: touching at the right colour or while a balloon flies.
#include <cstdlib>
#include <utility>
#include <vector>

#include "BabyHarness.h"
#include "games/baby/ChallengeTexts.h"
#include "games/baby/GameSence582_10.h"
#include "games/baby/GameSence582_11.h"
#include "games/baby/GameSence582_9.h"

using namespace engine;
using babytest::BabyTest;
using babytest::kRed;

namespace {

/// The next value the scene's generator gives in [a, b].
int draw(int a, int b) { return std::rand() % (b - a + 1) + a; }

/// Challenge 9's colour changes from the seed: balloon colour, then word colour.
struct Change {
    // Colour numbers from 1 to 6. The balloon and the word match when both numbers are equal.
    int balloon, word;
};
// Reseeds and advances std::rand, which the scene draws from too, so the tests call it before they
// open the scene they play.
std::vector<Change> colourChanges(unsigned seed, int count) {
    std::srand(seed);
    std::vector<Change> out;
    for (int i = 0; i < count; ++i) {
        // The balloon's draw goes into a local first to fix the order of the two draws; with the
        // order reversed, the pairs would no longer agree with the scene's.
        const int balloon = draw(1, 6);
        out.push_back({balloon, draw(1, 6)});
    }
    return out;
}
/// 1-based number of the first change whose colours match.
int firstMatch(const std::vector<Change>& changes) {
    for (size_t i = 0; i < changes.size(); ++i)
        if (changes[i].balloon == changes[i].word) return int(i) + 1;
    // 0 means no match in the list. Counting from 1 keeps that value free and lets callers use 15
    // * match directly as the tick of the match.
    return 0;
}

}  // namespace

// --- challenge 9 ----------------------------------------------------------------------------

TEST_F(BabyTest, Challenge9ChangesBalloonAndWordEveryOneAndAHalfSecondsInDrawOrder) {
    const auto changes = colourChanges(seedNow(), 40);
    const int match = firstMatch(changes);
    // At least 3 guarantees two changes without a match for the loop below, and it also rejects
    // the 0 of a list without any match.
    ASSERT_GE(match, 3) << "the seed should show a few changes without a match";
    auto* layer = open<GameSence582_9>(1);
    EXPECT_EQ(layer->balloon()->dumpTexture(), "game582_ballon1.png");
    EXPECT_EQ(layer->balloon()->position(), at(65, 40));
    EXPECT_FLOAT_EQ(layer->balloon()->scaleX(), 0.8f);
    // The word starts at colour 6 and the balloon at 1, so the opening picture is not a match.
    EXPECT_EQ(layer->wordLabel()->string(), colourWord(6));
    EXPECT_EQ(layer->wordLabel()->position(), at(35, 40));
    EXPECT_EQ(layer->wordLabel()->fontSize(), 100);
    EXPECT_EQ(layer->wordLabel()->textColor(), colors::black);
    startTouch();

    // Stops short of the matching change, because from that tick on the timer label is no longer
    // empty.
    for (int change = 1; change < match; ++change) {
        SCOPED_TRACE(change);
        runToTick(15 * change - 1);
        const std::string before = layer->balloon()->dumpTexture();
        nextTick();
        const Change& c = changes[size_t(change) - 1];
        EXPECT_EQ(layer->balloon()->dumpTexture(), BabyChallenge::balloonImage(c.balloon));
        EXPECT_EQ(layer->balloon()->tag(), c.balloon);
        EXPECT_EQ(layer->wordLabel()->string(), colourWord(c.word));
        EXPECT_EQ(timerText(), "");  // no match yet, no clock
        if (change == 1) {
            EXPECT_EQ(before, "game582_ballon1.png");
        }
    }
}

TEST_F(BabyTest, Challenge9FailsOnATouchOfTheBalloonBeforeAnyMatch) {
    const int match = firstMatch(colourChanges(seedNow(), 40));
    ASSERT_GE(match, 3);
    struct Case {
        const char* name;
        int tick;
    };
    // The second case touches two ticks after the last change before the match. With the match at
    // change 3 that is tick 32: change 2 came on tick 30, and the match would follow on tick 45.
    for (const Case& c : {Case{"before the first change", 3},
                          Case{"after a change without a match", 15 * (match - 1) + 2}}) {
        SCOPED_TRACE(c.name);
        restart(babytest::kSeed);
        auto* layer = open<GameSence582_9>(1);
        startTouch();
        runToTick(c.tick);
        tap(layer->wordLabel());  // beside the balloon: nothing
        EXPECT_FALSE(layer->isFinished());
        const size_t from = mark();
        tap(layer->balloon());
        EXPECT_TRUE(layer->isFinished());
        EXPECT_FALSE(layer->isWon());
        EXPECT_EQ(soundsSince(from), std::vector<std::string>{"game582_gamefail.mp3"});
    }
}

TEST_F(BabyTest, Challenge9CountsTheMatchWindowAndFailsOnItsFifteenthTick) {
    const auto changes = colourChanges(seedNow(), 40);
    const int match = firstMatch(changes);
    auto* layer = open<GameSence582_9>(1);
    startTouch();
    // Count n of the window is shown on tick matchTick + n - 1, so the losing fifteenth is
    // matchTick + 14, one tick before the next colour change would be due. Unlike in challenge 2,
    // 1.0 is still black here and red begins at 1.1.
    const int matchTick = 15 * match;
    runToTick(matchTick - 1);
    EXPECT_EQ(timerText(), "");
    // The match counter counts the tick of the match as its first.
    expectClock({{matchTick, "       0.1", false},
                 {matchTick + 9, "       1.0", false},
                 {matchTick + 10, "       1.1", true},
                 {matchTick + 13, "       1.4", true}});
    // The matching colours must still be up on the window's last winning tick.
    EXPECT_EQ(layer->balloon()->tag(), changes[size_t(match) - 1].balloon);
    const size_t from = mark();
    nextTick();
    EXPECT_EQ(timerText(), "       1.5");
    EXPECT_TRUE(layer->isFinished());
    EXPECT_FALSE(layer->isWon());
    EXPECT_EQ(soundsSince(from), std::vector<std::string>{"game582_gamefail.mp3"});
}

TEST_F(BabyTest, Challenge9IsWonByATouchInTheMatchWindowEvenWhenTheLabelIsRed) {
    const int match = firstMatch(colourChanges(seedNow(), 40));
    // The first and the last winning count of the window. With the match at change 3 they fall on
    // ticks 45 and 58.
    for (int count : {1, 14}) {
        SCOPED_TRACE(count);
        restart(babytest::kSeed);
        auto* layer = open<GameSence582_9>(1);
        startTouch();
        runToTick(15 * match + count - 1);
        const size_t from = mark();
        tap(layer->balloon());
        EXPECT_TRUE(layer->isWon());
        EXPECT_EQ(soundsSince(from), std::vector<std::string>{"game582_gamewin.mp3"});
    }
}

// --- challenge 10 ---------------------------------------------------------------------------

TEST_F(BabyTest, Challenge10RecoloursBothBalloonsAndJudgesATouchByTheirColours) {
    std::srand(seedNow());
    std::vector<std::pair<int, int>> changes;
    int same = 0, differ = 0;  // first change with equal and with different colours
    // The loop ends with the first equal pair, so the list holds exactly `same` entries and the
    // later loop can index up to same - 1. If the very first pair is equal, `differ` stays 0 and
    // the assertion below stops the test.
    for (int i = 1; i <= 200 && !same; ++i) {
        const int left = draw(1, 7);
        changes.emplace_back(left, draw(1, 7));
        if (changes.back().first == changes.back().second)
            same = i;
        else if (!differ)
            differ = i;
    }
    ASSERT_GT(same, 0);
    ASSERT_GT(differ, 0);
    auto* layer = open<GameSence582_10>(2);
    EXPECT_EQ(layer->leftBalloon()->dumpTexture(), "game582_ballon1.png");
    EXPECT_EQ(layer->leftBalloon()->tag(), 1);
    EXPECT_EQ(layer->leftBalloon()->position(), at(35, 40));
    EXPECT_EQ(layer->rightBalloon()->dumpTexture(), "game582_ballon2.png");
    EXPECT_EQ(layer->rightBalloon()->tag(), 2);
    EXPECT_EQ(layer->rightBalloon()->position(), at(65, 40));
    EXPECT_FLOAT_EQ(layer->rightBalloon()->scaleY(), 0.7f);
    startTouch();
    // Runs through the matching change as well: equal colours alone neither end the round nor
    // start a clock.
    for (int change = 1; change <= same; ++change) {
        runToTick(5 * change);
        const auto [left, right] = changes[size_t(change) - 1];
        ASSERT_EQ(layer->leftBalloon()->tag(), left);
        ASSERT_EQ(layer->rightBalloon()->tag(), right);
        ASSERT_EQ(layer->rightBalloon()->dumpTexture(), BabyChallenge::balloonImage(right));
        ASSERT_EQ(timerText(), "");
    }

    struct Case {
        const char* name;
        int change;
        bool right;  // the right balloon is touched, else the left
        bool won;
    };
    // Both balloons are tried in both states, since the result depends on whether the colours are
    // equal and not on which balloon is touched.
    for (const Case& c : {Case{"left while they differ", differ, false, false},
                          Case{"right while they differ", differ, true, false},
                          Case{"left while they match", same, false, true},
                          Case{"right while they match", same, true, true}}) {
        SCOPED_TRACE(c.name);
        restart(babytest::kSeed);
        layer = open<GameSence582_10>(2);
        startTouch();
        // Two ticks after the change and three before the next one, so the colours are settled.
        // Change 4, for example, is touched on tick 22, between the changes on ticks 20 and 25.
        runToTick(5 * c.change + 2);
        tap(at(50, 80));  // away from both: nothing
        EXPECT_FALSE(layer->isFinished());
        tap(c.right ? layer->rightBalloon() : layer->leftBalloon());
        EXPECT_TRUE(layer->isFinished());
        EXPECT_EQ(layer->isWon(), c.won);
    }
}

// --- challenge 11 ---------------------------------------------------------------------------

namespace {

/// Challenge 11's draws: the balloon that flies first, then A's and B's start delays.
struct Flights {
    int first;
    // In ticks, 20 to 50 each, so 2 to 5 s. Index 0 belongs to balloon 1, which is why delayOf
    // subtracts 1.
    int delay[2];
    int second() const { return first == 1 ? 2 : 1; }
    int delayOf(int balloon) const { return delay[balloon - 1]; }
};
Flights flights(unsigned seed) {
    std::srand(seed);
    Flights f{};
    // Three separate statements keep the draws in the scene's order. The delays belong to balloons
    // 1 and 2, whichever of them flies first.
    f.first = draw(1, 2);
    f.delay[0] = draw(20, 50);
    f.delay[1] = draw(20, 50);
    return f;
}

}  // namespace

class Challenge11Test : public BabyTest {
protected:
    // The draws are replayed before the scene opens, and the starting touch comes last, so each
    // test begins with its round running. One test calls this again for each of its cases, so it
    // has to work repeatedly.
    void SetUp() override {
        BabyTest::SetUp();
        f = flights(seedNow());
        layer = open<GameSence582_11>(3);
        startTouch();
    }
    Sprite* sprite(int n) const { return layer->balloon(n).sprite; }
    /// Pops balloon `n` between two ticks, so its call-back comes before the next tick.
    void popBetweenTicks(int n) {
        clearOfTicks();
        tap(sprite(n));
    }

    Flights f{};
    GameSence582_11* layer = nullptr;
};

TEST_F(Challenge11Test, LaysOutTwoWaitingBalloonsAndShowsTheBudgetInRed) {
    EXPECT_EQ(layer->currentBalloon(), f.first);
    EXPECT_EQ(layer->balloon(1).startDelay, f.delay[0]);
    EXPECT_EQ(layer->balloon(2).startDelay, f.delay[1]);
    EXPECT_EQ(sprite(1)->position(), at(10, 50));
    EXPECT_EQ(sprite(2)->position(), at(10, 20));
    for (int n : {1, 2}) {
        EXPECT_EQ(sprite(n)->dumpTexture(), "game582_ballon1.png");
        EXPECT_EQ(sprite(n)->tag(), n);
        EXPECT_FLOAT_EQ(sprite(n)->scaleX(), 0.7f);
    }
    nextTick();
    EXPECT_EQ(timerText(), "       3.0");
    EXPECT_EQ(layer->timerLabel()->textColor(), kRed);
    // The first balloon waits through its whole delay without using the budget of 30 ticks.
    runToTick(f.delayOf(f.first) - 1);
    EXPECT_EQ(timerText(), "       3.0");
    EXPECT_FALSE(layer->balloon(f.first).moving);
    nextTick();  // take-off: the budget runs from this tick on
    EXPECT_TRUE(layer->balloon(f.first).moving);
    EXPECT_EQ(timerText(), "       2.9");
    // 64 frames are 16 ticks, slightly more than the flight needs, so the balloon has landed at x
    // 90. With the take-off tick 17 of the 30 budget ticks are spent, which leaves the round open.
    frames(4 * 16);  // a 1.5 s flight
    EXPECT_EQ(sprite(f.first)->position(), at(90, f.first == 1 ? 50 : 20));
    EXPECT_EQ(sprite(f.second())->position(), at(10, f.second() == 1 ? 50 : 20));
    EXPECT_FALSE(layer->isFinished());
}

TEST_F(Challenge11Test, FailsOnATouchOfTheWaitingBalloon) {
    struct Case {
        const char* name;
        bool firstPopped;  // the first balloon is popped before the touch
        int sinceTakeOff;  // ticks after the first take-off when the touch comes (-1: before)
    };
    for (const Case& c : {Case{"the first before its take-off", false, -1},
                          Case{"the second while the first flies", false, 3},
                          Case{"the second after the first was popped", true, 5}}) {
        SCOPED_TRACE(c.name);
        SetUp();
        // Read after SetUp, because SetUp draws `f` anew. With a delay of 20 the three cases run
        // to ticks 19, 23 and 25.
        const int takeOff = f.delayOf(f.first);
        runToTick(takeOff + c.sinceTakeOff);
        if (c.firstPopped) {
            popBetweenTicks(f.first);
            frames(1);
            // Popping the first balloon makes the second current, but it still has its own delay
            // of at least 20 ticks to wait, so a touch now hits a balloon that is not flying.
            ASSERT_EQ(layer->currentBalloon(), f.second());
        }
        const int waiting = c.sinceTakeOff < 0 ? f.first : f.second();
        ASSERT_FALSE(layer->balloon(waiting).moving);
        const size_t from = mark();
        tap(sprite(waiting));
        EXPECT_TRUE(layer->isFinished());
        EXPECT_FALSE(layer->isWon());
        EXPECT_EQ(soundsSince(from), std::vector<std::string>{"game582_gamefail.mp3"});
    }
}

TEST_F(Challenge11Test, IsWonOnTheFrameAfterTheSecondPopInFlight) {
    // The take-off tick counts too, so this is seven ticks of flight and leaves 23 of the 30.
    runToTick(f.delayOf(f.first) + 6);
    size_t from = mark();
    popBetweenTicks(f.first);
    EXPECT_EQ(soundsSince(from), std::vector<std::string>{"game582_boon.mp3"});
    // The tap plays the sound at once, but hiding the balloon and moving on to the other one wait
    // for the call-back in the next frame.
    EXPECT_TRUE(sprite(f.first)->isVisible());
    EXPECT_EQ(layer->currentBalloon(), f.first);
    frames(1);
    EXPECT_FALSE(sprite(f.first)->isVisible());
    EXPECT_EQ(layer->currentBalloon(), f.second());
    // The second delay counts from this tick, not from the start of the round. Popped on tick 40
    // with a delay of 25, the second balloon would take off on tick 65.
    const int popped = ticksSinceStart();
    const int budget = layer->budget();
    EXPECT_EQ(budget, 30 - 7);

    // A popped balloon keeps its box and goes on flying; touching it does nothing.
    tap(sprite(f.first));
    EXPECT_FALSE(layer->isFinished());
    runToTick(popped + f.delayOf(f.second()) - 1);
    EXPECT_FALSE(layer->balloon(f.second()).moving);
    EXPECT_EQ(layer->budget(), budget);  // nothing is up, nothing is spent
    runToTick(popped + f.delayOf(f.second()) + 4);
    EXPECT_TRUE(layer->balloon(f.second()).moving);
    // Five ticks of flight including the take-off, so 23 goes down to 18.
    EXPECT_EQ(layer->budget(), budget - 5);
    from = mark();
    popBetweenTicks(f.second());
    EXPECT_FALSE(layer->isFinished());
    // The call-back of the second pop wins the round in this frame, without waiting for a tick as
    // challenge 5 does.
    frames(1);
    EXPECT_TRUE(layer->isWon());
    EXPECT_EQ(soundsSince(from),
              (std::vector<std::string>{"game582_boon.mp3", "game582_gamewin.mp3"}));
}

TEST_F(Challenge11Test, TheSecondFlightHasOnlyWhatTheFirstLeftOfTheBudget) {
    const int takeOff = f.delayOf(f.first);
    runToTick(takeOff + 19);  // 20 ticks of flight: 2.0 s used
    EXPECT_EQ(timerText(), "       1.0");
    popBetweenTicks(f.first);
    frames(1);
    // The absolute tick of the second take-off: the tick of the first pop's call-back plus the
    // second balloon's own delay.
    const int secondOff = ticksSinceStart() + f.delayOf(f.second());
    // Nine ticks of flight use nine of the ten that were left, which gives 0.1.
    runToTick(secondOff + 8);
    EXPECT_EQ(timerText(), "       0.1");
    EXPECT_FALSE(layer->isFinished());
    nextTick();
    EXPECT_EQ(timerText(), "       0.0");
    // The tick that brings the budget to 0.0 is itself the losing one, whereas the countdown of
    // challenges 3 and 4 allows one more tick at 0.0.
    EXPECT_TRUE(layer->isFinished());
    EXPECT_FALSE(layer->isWon());
}
