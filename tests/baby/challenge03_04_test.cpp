// Challenges 3 and 4: counting taps on balloons against a 6 s countdown.
#include "BabyHarness.h"
#include "games/baby/GameSence582_3.h"
#include "games/baby/GameSence582_4.h"

using namespace engine;
using babytest::BabyTest;
using babytest::centre;

// Records run from left to right, and each pairs a balloon with the label that counts its
// remaining taps. The later tests rely on this order and on the starting count of 3.
TEST_F(BabyTest, Challenge3LaysOutThreeBalloonsWithAThreeUnderEach) {
    auto* layer = open<GameSence582_3>(11);
    const float xs[] = {25, 50, 75};
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const TapBalloon& r = layer->records()[i];
        EXPECT_EQ(r.sprite->dumpTexture(), "game582_ballon5.png");
        EXPECT_EQ(r.sprite->position(), at(xs[i], 40));
        EXPECT_FLOAT_EQ(r.sprite->scaleX(), 0.65f);
        EXPECT_EQ(r.label->string(), "3");
        EXPECT_EQ(r.label->position(), at(xs[i], 20));
        EXPECT_EQ(r.label->textColor(), colors::black);
        EXPECT_EQ(r.label->fontName(), "fonts/huawenyuanti.ttf");
    }
}

TEST_F(BabyTest, Challenge3CountsDownFrom5Point9AndWinsOnTheTickAfterTheLastBalloonIsDone) {
    auto* layer = open<GameSence582_3>(11);
    startTouch();
    // The first tick already takes a tenth off the 6 s, so tick n shows (60 - n) / 10.
    runToTick(1);
    EXPECT_EQ(timerText(), "       5.9");
    EXPECT_EQ(layer->timerLabel()->textColor(), colors::black);

    const auto& records = layer->records();
    for (size_t i = 0; i < 3; ++i) {
        const size_t from = mark();
        for (const std::string left : {"2", "1", "0"}) {
            // Before the ninth and last tap the test moves clear of the next tick. Otherwise a
            // tick could fall around the tap and end the round before the unfinished state is
            // checked.
            if (i == 2 && left == "0") clearOfTicks();
            tap(records[i].sprite);
            EXPECT_EQ(records[i].label->string(), left);
        }
        EXPECT_EQ(soundsSince(from), std::vector<std::string>(3, "game582_boon.mp3"));
        // The third balloon is left out, because running more frames here could reach the tick
        // that wins the round.
        if (i < 2) {
            frames(1);
            EXPECT_FALSE(records[i].sprite->isVisible());
            EXPECT_TRUE(records[i].label->isVisible());  // still showing 0
            // A tap on the place of a finished balloon must be silent and must not take the count
            // below 0.
            const size_t again = mark();
            tap(records[i].sprite);
            EXPECT_TRUE(soundsSince(again).empty());
            EXPECT_EQ(records[i].label->string(), "0");
        }
    }
    EXPECT_FALSE(layer->isFinished());
    nextTick();
    EXPECT_TRUE(layer->isWon());
}

TEST_F(BabyTest, Challenge3TurnsRedAt0Point9AndFailsOnThe61stTickWithOneTapLeft) {
    auto* layer = open<GameSence582_3>(11);
    startTouch();
    const auto& records = layer->records();
    for (int t = 0; t < 3; ++t) tap(records[0].sprite);
    for (int t = 0; t < 3; ++t) tap(records[1].sprite);
    // Eight of the nine taps needed, so time alone decides the round.
    for (int t = 0; t < 2; ++t) tap(records[2].sprite);
    // After 50 ticks 1.0 s is left in black, and after 51 ticks 0.9 s in red. Tick 60 shows 0.0,
    // but the loss comes one tick later.
    expectClock({{50, "       1.0", false}, {51, "       0.9", true}, {60, "       0.0", true}});
    nextTick();
    EXPECT_TRUE(layer->isFinished());
    EXPECT_FALSE(layer->isWon());
}

TEST_F(BabyTest, Challenge4JudgesTheCountsOnTheNextTick) {
    enum Tap { Red, Blue };
    struct Case {
        const char* name;
        std::vector<Tap> taps;
        bool won;
    };
    auto times = [](int red, int blue) {
        std::vector<Tap> out(size_t(red), Red);
        out.insert(out.end(), size_t(blue), Blue);
        return out;
    };
    // Winning needs exactly five of each colour, in whatever order they come. A sixth tap on one
    // colour loses, even when the other stands at 0 or 5.
    const Case cases[] = {
        {"five and five", times(5, 5), true},
        {"alternately", {Red, Blue, Red, Blue, Red, Blue, Red, Blue, Red, Blue}, true},
        {"a sixth red with blue still at 0", times(6, 0), false},
        {"five red, then a sixth blue", times(5, 6), false},
        {"six and five", times(6, 5), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        restart(babytest::kSeed);
        auto* layer = open<GameSence582_4>(12);
        startTouch();
        runToTick(3);
        std::vector<Vec2> points;
        for (Tap t : c.taps) points.push_back(centre((t == Red ? layer->red() : layer->blue()).sprite));
        const size_t from = mark();
        // With no tick between the taps, passing through five and five does not win: times(5, 6)
        // stands at 5 and 5 after ten taps, yet the eleventh makes it a loss.
        tapsInOneFrame(points);  // all between two ticks
        EXPECT_EQ(soundsSince(from), std::vector<std::string>(c.taps.size(), "ef_gamebtn.mp3"));
        const auto redTaps = std::count(c.taps.begin(), c.taps.end(), Red);
        EXPECT_EQ(layer->red().label->string(), std::to_string(redTaps));
        EXPECT_EQ(layer->blue().label->string(), std::to_string(c.taps.size() - size_t(redTaps)));
        EXPECT_FALSE(layer->isFinished());
        nextTick();
        // Confirms that the taps used up no tick: the round stood at tick 3, so the very next tick
        // did the judging.
        EXPECT_EQ(ticksSinceStart(), 4);
        EXPECT_TRUE(layer->isFinished());
        EXPECT_EQ(layer->isWon(), c.won);
        EXPECT_TRUE(layer->red().sprite->isVisible());  // never popped
    }
}

TEST_F(BabyTest, Challenge4FailsWhenTheTimeRunsOutAtFiveAndFour) {
    auto* layer = open<GameSence582_4>(12);
    EXPECT_EQ(layer->red().label->textColor(), (Color3B{253, 56, 56}));
    EXPECT_EQ(layer->blue().label->textColor(), (Color3B{81, 106, 234}));
    EXPECT_EQ(layer->red().sprite->dumpTexture(), "game582_ballon1.png");
    EXPECT_EQ(layer->blue().sprite->dumpTexture(), "game582_ballon2.png");
    EXPECT_EQ(layer->red().sprite->position(), at(30, 40));
    EXPECT_EQ(layer->blue().sprite->position(), at(70, 40));
    startTouch();
    for (int i = 0; i < 5; ++i) tap(layer->red().sprite);
    // One blue tap short, which is neither a win nor an immediate loss, so the round runs on until
    // the time is up.
    for (int i = 0; i < 4; ++i) tap(layer->blue().sprite);
    tap(at(50, 80));  // between the balloons: nothing
    // Tick 60 brings the clock to 0.0 with the round still open; tick 61 ends it.
    runToTick(60);
    EXPECT_EQ(timerText(), "       0.0");
    EXPECT_FALSE(layer->isFinished());
    nextTick();
    EXPECT_TRUE(layer->isFinished());
    EXPECT_FALSE(layer->isWon());
}
