// Challenges 2, 5 and 7: touching at the right moment or colour.
#include <cstdlib>

#include "BabyHarness.h"
#include "games/baby/GameSence582_2.h"
#include "games/baby/GameSence582_5.h"
#include "games/baby/GameSence582_7.h"

using namespace engine;
using babytest::BabyTest;
using babytest::centre;

namespace {
// Expected timer colour in the red phase: from 1.0 s on in challenge 2 and from 5.0 s on in
// challenge 7. Below those values the tests expect black.
constexpr Color3B kRed{244, 39, 68};
}

// --- challenge 2 ----------------------------------------------------------------------------

TEST_F(BabyTest, Challenge2DrawsItsWaitFromTheSeedAndFailsOnThe15thReactionTick) {
    // The expected wait is replayed from the same seed before the scene opens, because test and
    // scene share the one std::rand sequence and the wait must be its first draw.
    std::srand(seedNow());
    // The draw gives 30 to 60 ticks of 0.1 s, so 3.0 to 6.0 s.
    const int wait = std::rand() % 31 + 30;
    auto* layer = open<GameSence582_2>(10);
    EXPECT_EQ(layer->waitTarget(), wait);
    Sprite* balloon = layer->balloons().sprites().at(0);
    EXPECT_EQ(balloon->position(), at(50, 40));
    EXPECT_FLOAT_EQ(balloon->scaleX(), 0.8f);
    startTouch();

    // The last tick before the change. Reaction n is shown on tick wait + n - 1, so with a wait of
    // 30 the picture changes on tick 30 with 0.1, the label turns red on tick 39 and the round is
    // lost on tick 44.
    runToTick(wait - 1);
    EXPECT_EQ(timerText(), "");
    EXPECT_EQ(balloon->dumpTexture(), "game582_ballon2.png");
    EXPECT_EQ(balloon->tag(), 1);
    tap(at(15, 80));  // outside the balloon: nothing, before the change
    EXPECT_FALSE(layer->isFinished());

    struct Shown {
        int reaction;
        const char* text;
        bool red;
    };
    // The rows sit on the edges: the first reaction tick, the last black and first red one, and
    // the last one that does not yet lose.
    for (const Shown& s : {Shown{1, "       0.1", false}, Shown{9, "       0.9", false},
                           Shown{10, "       1.0", true}, Shown{14, "       1.4", true}}) {
        SCOPED_TRACE(s.reaction);
        runToTick(wait + s.reaction - 1);
        EXPECT_EQ(balloon->dumpTexture(), "game582_ballon1.png");
        EXPECT_EQ(balloon->tag(), 2);
        EXPECT_EQ(timerText(), s.text);
        EXPECT_EQ(layer->timerLabel()->textColor(), s.red ? kRed : colors::black);
        EXPECT_FALSE(layer->isFinished());
    }
    tap(at(15, 80));  // outside the balloon: nothing, after the change
    EXPECT_FALSE(layer->isFinished());
    nextTick();
    EXPECT_EQ(timerText(), "       1.5");
    EXPECT_TRUE(layer->isFinished());
    EXPECT_FALSE(layer->isWon());
}

TEST_F(BabyTest, Challenge2FailsOnATouchBeforeTheChangeAndWinsAtOnceAfterIt) {
    struct Case {
        const char* name;
        int reaction;  // reaction ticks shown when the touch comes (0: before the change)
        std::vector<std::string> sounds;
    };
    const Case cases[] = {
        {"before the change", 0, {"game582_gamefail.mp3"}},
        {"right after the change", 1, {"ef_gamebtn.mp3", "game582_gamewin.mp3"}},
        {"while the label is red", 13, {"ef_gamebtn.mp3", "game582_gamewin.mp3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs an unplayed round, as the touch in the previous case has ended its
        // scene.
        restart(babytest::kSeed);
        auto* layer = open<GameSence582_2>(10);
        startTouch();
        // Reaction 0 means the tick just before the change. Otherwise the change tick counts as
        // reaction 1: with a wait of 30, reaction 13 is tick 42.
        runToTick(c.reaction == 0 ? layer->waitTarget() - 1 : layer->waitTarget() + c.reaction - 1);
        const size_t from = mark();
        tap(layer->balloons().sprites()[0]);
        EXPECT_TRUE(layer->isFinished());
        EXPECT_EQ(layer->isWon(), c.reaction > 0);
        EXPECT_EQ(soundsSince(from), c.sounds);
        frames(1);
        // A winning touch hides the balloon by the next frame, while a losing one leaves it on
        // screen.
        EXPECT_EQ(layer->balloons().sprites()[0]->isVisible(), c.reaction == 0);
    }
}

// --- challenge 5 ----------------------------------------------------------------------------

TEST_F(BabyTest, Challenge5FailsOnAnyBalloonTouchInTheFirstHalfSecond) {
    struct Case {
        size_t balloon;
        int tick;
    };
    // The first recolouring comes on tick 5, so ticks 0 to 4 are the whole opening phase. The
    // three cases cover its start, middle and last tick, each with a different balloon.
    for (const Case& c : {Case{0, 0}, Case{1, 2}, Case{2, 4}}) {
        SCOPED_TRACE("balloon " + std::to_string(c.balloon) + " tick " + std::to_string(c.tick));
        restart(babytest::kSeed);
        auto* layer = open<GameSence582_5>(13);
        startTouch();
        runToTick(c.tick);
        const Sprite* b = layer->balloons()[c.balloon];
        EXPECT_EQ(b->tag(), 1);
        EXPECT_EQ(b->dumpTexture(), "game582_ballon1.png");
        tap(b);
        EXPECT_TRUE(layer->isFinished());
        EXPECT_FALSE(layer->isWon());
    }
}

TEST_F(BabyTest, Challenge5RecoloursEveryHalfSecondInDrawOrder) {
    // The scene seeds the same generator at creation and draws nothing before its ticks.
    std::srand(seedNow());
    // One row per recolouring and one column per balloon. The nested loop fills it row by row, so
    // balloon 0 takes the first draw of each change; swapping the loops would assign the values to
    // the wrong balloons.
    int draws[6][3];
    for (auto& change : draws)
        for (int& c : change) c = std::rand() % 7 + 1;
    auto* layer = open<GameSence582_5>(13);
    EXPECT_EQ(timerText(), texts().get("game582_areYouReady"));
    startTouch();
    for (int change = 1; change <= 6; ++change) {
        SCOPED_TRACE(change);
        const int* colours = draws[change - 1];
        runToTick(5 * change - 1);
        // Checked for the first change alone, where the colour must still be the starting 1. Later
        // a new draw may repeat the old colour, so a comparison would prove nothing.
        const int before = layer->balloons()[0]->tag();
        nextTick();
        EXPECT_TRUE(change > 1 || before == 1);
        for (size_t k = 0; k < 3; ++k) {
            EXPECT_EQ(layer->balloons()[k]->tag(), colours[k]);
            EXPECT_EQ(layer->balloons()[k]->dumpTexture(), BabyChallenge::balloonImage(colours[k]));
        }
        EXPECT_EQ(timerText(), "");  // no clock
    }
}

TEST_F(BabyTest, Challenge5IsWonOnTheTickAfterTheThirdPopAndItsPopSoundFollowsTheSwitch) {
    for (bool effects : {true, false}) {
        SCOPED_TRACE(effects ? "effects on" : "effects off");
        restart(babytest::kSeed);
        GameUtil::isEffectOpen = effects;
        auto* layer = open<GameSence582_5>(13);
        startTouch();
        int pops = 0;
        std::vector<std::string> popSounds;
        // The limit keeps the loop finite if colour 5 comes up too rarely; the assertion after the
        // loop then reports it.
        for (int tick = 1; tick <= 4000 && pops < 3; ++tick) {
            runToTick(tick);  // the next two frames run no tick
            // Takes the first visible balloon of colour 5, at most one per tick. By the next tick
            // the popped one is hidden, so it is not counted twice.
            Sprite* five = nullptr;
            for (Sprite* b : layer->balloons())
                if (b->isVisible() && b->tag() == 5 && !five) five = b;
            if (five) {
                const size_t from = mark();
                tap(five);
                // Collected straight after the tap, so the win sound of the later tick stays out
                // of the list.
                for (auto& s : soundsSince(from)) popSounds.push_back(s);
                ++pops;
                continue;
            }
            // Popped balloons change colour too but stay hidden; their place does nothing.
            for (Sprite* b : layer->balloons())
                if (!b->isVisible() && b->tag() != 5) {
                    tap(b);
                    ASSERT_FALSE(layer->isFinished());
                }
        }
        ASSERT_EQ(pops, 3) << "the seed never showed colour 5 three times";
        EXPECT_FALSE(layer->isFinished());
        // The win takes two steps: a frame delivers the call-back of the third pop, and the
        // following tick judges it. Neither the tap nor the call-back ends the round by itself.
        frames(1);  // the third call-back
        EXPECT_FALSE(layer->isFinished());
        nextTick();
        EXPECT_TRUE(layer->isWon());
        EXPECT_EQ(popSounds, effects ? std::vector<std::string>(3, "game582_boon.mp3")
                                     : std::vector<std::string>{});
    }
}

// --- challenge 7 ----------------------------------------------------------------------------

TEST_F(BabyTest, Challenge7FloatsFromCreationOn) {
    // The scene is opened without startTouch, so the movement seen here cannot depend on the round
    // having begun.
    auto* layer = open<GameSence582_7>(15);
    const Sprite* b = layer->balloon();
    EXPECT_EQ(b->position(), at(20, 40));
    EXPECT_FLOAT_EQ(b->scaleX(), 0.7f);
    EXPECT_EQ(b->dumpTexture(), "game582_ballon3.png");
    frames(60);  // 1.5 s: half-way across, before any touch
    EXPECT_FLOAT_EQ(b->position().x, at(50, 40).x);
    frames(60);
    EXPECT_FLOAT_EQ(b->position().x, at(80, 40).x);
    // 120 frames are 3 s, the time of one crossing, so this brings the balloon back to its
    // starting x.
    frames(120);
    EXPECT_FLOAT_EQ(b->position().x, at(20, 40).x);
}

TEST_F(BabyTest, Challenge7IsWonOnlyWhileTheClockShows5To6Point5) {
    struct Case {
        int clock;
        const char* shown;
        bool red;
        bool won;
    };
    // The clock is in ticks, so 57 reads 5.7. Ticks 49 and 50 straddle the start of the winning
    // window, and 65 is its last tick.
    const Case cases[] = {
        {10, "       1.0", false, false}, {49, "       4.9", false, false},
        {50, "       5.0", true, true},   {57, "       5.7", true, true},
        {65, "       6.5", true, true},
    };
    for (bool effects : {true, false})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.shown) + (effects ? " effects on" : " effects off"));
            restart(babytest::kSeed);
            GameUtil::isEffectOpen = effects;
            auto* layer = open<GameSence582_7>(15);
            startTouch();
            runToTick(c.clock);
            EXPECT_EQ(timerText(), c.shown);
            EXPECT_EQ(layer->timerLabel()->textColor(), c.red ? kRed : colors::black);
            tap(at(50, 90));  // outside the balloon: nothing
            EXPECT_FALSE(layer->isFinished());
            const size_t from = mark();
            tap(layer->balloon());
            EXPECT_TRUE(layer->isFinished());
            EXPECT_EQ(layer->isWon(), c.won);
            std::vector<std::string> sounds;
            // The pop sound needs both a win and the effects switch. The win or fail sound that
            // follows is expected with the switch off as well.
            if (c.won && effects) sounds.push_back("game582_boon.mp3");
            sounds.push_back(c.won ? "game582_gamewin.mp3" : "game582_gamefail.mp3");
            EXPECT_EQ(soundsSince(from), sounds);
            frames(1);
            EXPECT_EQ(layer->balloon()->isVisible(), !c.won);
        }
}

TEST_F(BabyTest, Challenge7FailsOnThe66thTick) {
    auto* layer = open<GameSence582_7>(15);
    startTouch();
    runToTick(65);
    EXPECT_EQ(timerText(), "       6.5");
    EXPECT_FALSE(layer->isFinished());
    nextTick();
    EXPECT_TRUE(layer->isFinished());
    EXPECT_FALSE(layer->isWon());
    // The losing tick leaves the label at 6.5 instead of moving on to 6.6. In challenge 2 the
    // losing tick does write its value, 1.5.
    EXPECT_EQ(timerText(), "       6.5");
}
