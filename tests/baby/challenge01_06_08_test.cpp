// Challenges 1, 6 and 8 on their grid of 27 balloons, played by touch on the fixed seed.
#include <cstdlib>

#include "BabyHarness.h"
#include "games/baby/GameSence582.h"
#include "games/baby/GameSence582_6.h"
#include "games/baby/GameSence582_8.h"

using namespace engine;
using babytest::BabyTest;
using babytest::centre;

namespace {

/// The tests tap balloon centres; no other balloon's box may hold one.
void expectNoBoxHoldsAnotherCentre(const BalloonList& list) {
    // Each pair is tried both ways round, since a larger box can hold a smaller one's centre
    // without the reverse being true.
    for (const Sprite* b : list) {
        for (const Sprite* other : list) {
            if (other == b) continue;
            EXPECT_FALSE(other->boundingBox().contains(babytest::centre(b)));
        }
    }
}

// Keeps the list's order, so the result can be compared with colours drawn slot by slot.
std::vector<int> tags(const BalloonList& list) {
    std::vector<int> out;
    for (const Sprite* b : list) out.push_back(b->tag());
    return out;
}

}  // namespace

// Predicts the layout by drawing the same random numbers as the challenge. This holds only while
// the challenge makes exactly one draw per balloon, in slot order, before any other use of rand().
TEST_F(BabyTest, GridLayoutIsDrawnInSlotOrderFromTheSeed) {
    struct Case {
        const char* name;
        int colours;
        std::function<BalloonGridChallenge*()> open;
    };
    const Case cases[] = {
        {"GameSence582", 7, [this] { return open<GameSence582>(9); }},
        {"GameSence582_6", 2, [this] { return open<GameSence582_6>(14); }},
        {"GameSence582_8", 7, [this] { return open<GameSence582_8>(16); }},
    };
    for (unsigned seed : {1u, 582u, 90210u})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + " seed " + std::to_string(seed));
            // The new runtime also destroys the previous case's scene, so no layer or balloon
            // pointer may be kept across it.
            restart(seed);
            // Read and used before the scene opens, with no frame run in between: the seed moves
            // on with whole engine seconds. Opening seeds rand() again, so the draws made here do
            // not shift the challenge's own.
            std::srand(seedNow());
            std::vector<int> expected;
            // With 7 colours a draw of 9 gives 9 % 7 + 1 = 3; with 2 colours the result is 1 or 2.
            for (int i = 0; i < 27; ++i) expected.push_back(std::rand() % c.colours + 1);
            BalloonGridChallenge* layer = c.open();
            EXPECT_EQ(tags(layer->balloons()), expected);
            const auto& b = layer->balloons().sprites();
            ASSERT_EQ(b.size(), 27u);
            for (size_t i = 0; i < b.size(); ++i)
                EXPECT_EQ(b[i]->dumpTexture(), BabyChallenge::balloonImage(expected[i]));
            // Slots run left to right, then down a row: 0 and 8 are the ends of the first row, 9
            // starts the second and 26 ends the third. On the 800 x 480 window slot 8 lies at
            // (720, 240).
            EXPECT_EQ(b[0]->position(), at(10, 50));
            EXPECT_EQ(b[8]->position(), at(90, 50));
            EXPECT_EQ(b[9]->position(), at(10, 33));
            EXPECT_EQ(b[26]->position(), at(90, 16));
            EXPECT_FLOAT_EQ(b[13]->scaleX(), 0.55f);
            expectNoBoxHoldsAnotherCentre(layer->balloons());
        }
}

// The win is judged by the tick and not by the pop, so the test separates the three moments: the
// touch, the call-back one frame later, and the next tick.
TEST_F(BabyTest, Challenge1IsWonOnTheTickAfterThe27thPopsCallBack) {
    auto* layer = open<GameSence582>(9);
    startTouch();
    const auto& b = layer->balloons().sprites();
    // Stops one short, so the last balloon stays up for the timed part below.
    for (size_t i = 0; i + 1 < b.size(); ++i) {
        const size_t from = mark();
        tap(b[i]);
        EXPECT_EQ(soundsSince(from), std::vector<std::string>{"ef_gamebtn.mp3"});
    }
    // A balloon hides in the frame after its touch, so the 26th needs one more.
    frames(1);
    for (size_t i = 0; i + 1 < b.size(); ++i) EXPECT_FALSE(b[i]->isVisible());

    // The empty place of a popped balloon takes no touch.
    size_t from = mark();
    const size_t nodes = layer->children().size();
    tap(b[3]);
    EXPECT_TRUE(soundsSince(from).empty());
    // At most, not equal: the count may fall in this frame, and only a rise would show a new node.
    EXPECT_LE(layer->children().size(), nodes);  // no new pop animation

    // Keeps the next two frames free of ticks. If the challenge is 41 frames old, the touch falls
    // in frame 42, the call-back in 43 and the tick in 44. A tick in the call-back's frame could
    // end the game before the checks that it still goes on.
    clearOfTicks();
    from = mark();
    tap(b.back());
    EXPECT_FALSE(layer->isFinished());
    frames(1);  // the hide and the call-back
    EXPECT_FALSE(b.back()->isVisible());
    EXPECT_FALSE(layer->isFinished());
    const int beforeTick = ticksSinceStart();
    nextTick();
    // Shows that a single tick was enough.
    EXPECT_EQ(ticksSinceStart(), beforeTick + 1);
    EXPECT_TRUE(layer->isFinished());
    EXPECT_TRUE(layer->isWon());
    // The mark was set before the last touch, so the list holds that pop and then the win, with
    // nothing between.
    EXPECT_EQ(soundsSince(from),
              (std::vector<std::string>{"ef_gamebtn.mp3", "game582_gamewin.mp3"}));
}

TEST_F(BabyTest, Challenge1TwoFingersOnOneBalloonInOneFramePopItOnce) {
    auto* layer = open<GameSence582>(9);
    startTouch();
    const auto& b = layer->balloons().sprites();
    // The second finger comes before the balloon hides: it must not count a second pop, or
    // the last balloon's count would be reached with one balloon still up.
    size_t from = mark();
    tapsInOneFrame({babytest::centre(b[0]), babytest::centre(b[0])});
    EXPECT_EQ(soundsSince(from), std::vector<std::string>{"ef_gamebtn.mp3"});
    // Balloon 0 is already popped and the last two are left: one for the second double touch, one
    // to stay up.
    for (size_t i = 1; i + 2 < b.size(); ++i) tap(b[i]);
    frames(1);
    from = mark();
    tapsInOneFrame({babytest::centre(b[b.size() - 2]), babytest::centre(b[b.size() - 2])});
    EXPECT_EQ(soundsSince(from), std::vector<std::string>{"ef_gamebtn.mp3"});
    // The first tick may come in the same frame as the pop's call-back; the second surely comes
    // after it, so a wrong count would have ended the game by then.
    nextTick();
    nextTick();
    EXPECT_FALSE(layer->isFinished());
    EXPECT_TRUE(b.back()->isVisible());
    // The last call to nextTick stopped on a tick frame, so this touch and its call-back both fit
    // in before the next tick.
    tap(b.back());
    nextTick();
    EXPECT_TRUE(layer->isWon());
}

// The clock shows 30.0 less 0.1 per tick: 29.9 at tick 1 and 0.0 at tick 300. The challenge is
// still open at 0.0 and fails on the tick after.
TEST_F(BabyTest, Challenge1CountsDownFrom29Point9AndFailsOnThe301stTickWithOneBalloonLeft) {
    auto* layer = open<GameSence582>(9);
    startTouch();
    runToTick(1);
    EXPECT_EQ(timerText(), "      29.9");
    EXPECT_EQ(layer->timerLabel()->textColor(), colors::black);

    const auto& b = layer->balloons().sprites();
    // These 26 touches take a frame each, about 7 ticks, so the clock is still far from tick 270
    // below.
    for (size_t i = 0; i + 1 < b.size(); ++i) tap(b[i]);

    // Ticks must be listed in rising order, because the clock only runs forward. The label is
    // still black at 3.0 and turns red at 2.9.
    expectClock({{270, "       3.0", false},
                 {271, "       2.9", true},
                 {299, "       0.1", true},
                 {300, "       0.0", true}});
    const size_t from = mark();
    nextTick();
    EXPECT_TRUE(layer->isFinished());
    EXPECT_FALSE(layer->isWon());
    EXPECT_EQ(soundsSince(from), std::vector<std::string>{"game582_gamefail.mp3"});
    EXPECT_EQ(timerText(), "       0.0");
    EXPECT_TRUE(b.back()->isVisible());
}

// Here the clock lasts 150 ticks. Having one colour everywhere does not end the game early; tick
// 151 decides between win and failure.
TEST_F(BabyTest, Challenge6IsJudgedOnlyWhenTheClockRunsOut) {
    for (bool oneColour : {true, false}) {
        SCOPED_TRACE(oneColour ? "one colour" : "two colours");
        restart(babytest::kSeed);
        auto* layer = open<GameSence582_6>(14);
        const auto& b = layer->balloons().sprites();
        startTouch();
        if (oneColour) {
            // Turns every 2 into a 1. Each balloon is visited once, so none is turned back.
            for (const Sprite* balloon : b)
                if (balloon->tag() == 2) tap(balloon);
            EXPECT_TRUE(layer->balloons().allSameTag());
            EXPECT_EQ(b.front()->dumpTexture(), "game582_ballon1.png");
        } else {
            // The losing case touches nothing, so the drawn layout itself must be mixed.
            ASSERT_FALSE(layer->balloons().allSameTag()) << "the seed gives one colour";
        }
        runToTick(150);
        EXPECT_EQ(timerText(), "       0.0");
        EXPECT_FALSE(layer->isFinished());
        const size_t from = mark();
        nextTick();
        EXPECT_TRUE(layer->isFinished());
        EXPECT_EQ(layer->isWon(), oneColour);
        EXPECT_EQ(soundsSince(from), std::vector<std::string>{oneColour ? "game582_gamewin.mp3"
                                                                        : "game582_gamefail.mp3"});
    }
}

TEST_F(BabyTest, Challenge6TouchTurnsABalloonToTheOtherColourAndBack) {
    auto* layer = open<GameSence582_6>(14);
    startTouch();
    Sprite* balloon = layer->balloons().sprites()[10];
    const int first = balloon->tag();
    // Swaps the two tags: 3 - 1 = 2 and 3 - 2 = 1.
    const int other = 3 - first;
    size_t from = mark();
    tap(balloon);
    EXPECT_EQ(balloon->tag(), other);
    EXPECT_EQ(balloon->dumpTexture(), BabyChallenge::balloonImage(other));
    tap(balloon);
    EXPECT_EQ(balloon->tag(), first);
    EXPECT_EQ(balloon->dumpTexture(), BabyChallenge::balloonImage(first));
    EXPECT_EQ(soundsSince(from),
              (std::vector<std::string>{"game582_boon.mp3", "game582_boon.mp3"}));
    // Between the balloons nothing happens; nothing is ever hidden.
    from = mark();
    // Well away from the rows, which lie at 50, 33 and 16 % of the height.
    tap(at(5, 80));
    EXPECT_TRUE(soundsSince(from).empty());
    for (const Sprite* b : layer->balloons()) EXPECT_TRUE(b->isVisible());
}

// A forbidden touch ends the game in its own frame, without waiting for a tick. At tick 295 the
// time is nearly up, yet the failure must still come from the touch.
TEST_F(BabyTest, Challenge8FailsAtOnceOnAForbiddenColourEvenInTheLastSecond) {
    for (int colour : {1, 5, 6}) {
        SCOPED_TRACE(colour);
        // A failure ends the challenge, so each colour needs a fresh one.
        restart(babytest::kSeed);
        auto* layer = open<GameSence582_8>(16);
        const Sprite* forbidden = nullptr;
        for (const Sprite* b : layer->balloons())
            if (b->tag() == colour && !forbidden) forbidden = b;
        ASSERT_TRUE(forbidden) << "the seed draws no balloon of colour " << colour;
        startTouch();
        runToTick(295);
        const size_t from = mark();
        tap(forbidden);
        EXPECT_TRUE(layer->isFinished());
        EXPECT_FALSE(layer->isWon());
        EXPECT_EQ(soundsSince(from), std::vector<std::string>{"game582_gamefail.mp3"});
        // A popped balloon would be hidden one frame after its touch; two frames show that this
        // one stays.
        frames(2);
        EXPECT_TRUE(forbidden->isVisible());
    }
}

// Only the clock ends this game when no forbidden balloon is touched: it goes on through tick 300
// and is judged on tick 301, won if no allowed balloon is left.
TEST_F(BabyTest, Challenge8IsJudgedWhenTheTimeIsUp) {
    for (bool leaveOne : {false, true}) {
        SCOPED_TRACE(leaveOne ? "one allowed balloon left" : "all allowed popped");
        restart(babytest::kSeed);
        auto* layer = open<GameSence582_8>(16);
        startTouch();
        std::vector<const Sprite*> allowed;
        for (const Sprite* b : layer->balloons())
            if (!GameSence582_8::isForbidden(b->tag())) allowed.push_back(b);
        // One balloon may be dropped from the list below, and at least one must remain to be
        // popped and touched again.
        ASSERT_GE(allowed.size(), 2u);
        // The dropped balloon is never touched, so it is still up when the time ends.
        if (leaveOne) allowed.pop_back();
        for (const Sprite* b : allowed) {
            const size_t from = mark();
            tap(b);
            EXPECT_EQ(soundsSince(from), std::vector<std::string>{"game582_boon.mp3"});
        }
        // Lets the last pop hide its balloon before a popped one is touched again.
        frames(1);
        // A popped balloon takes its touch and does nothing.
        const size_t from = mark();
        tap(allowed.front());
        EXPECT_TRUE(soundsSince(from).empty());
        // Popping them all does not end it early.
        runToTick(300);
        EXPECT_FALSE(layer->isFinished());
        nextTick();
        EXPECT_TRUE(layer->isFinished());
        EXPECT_EQ(layer->isWon(), !leaveOne);
    }
}
