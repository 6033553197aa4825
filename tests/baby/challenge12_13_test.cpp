// Challenges 12 and 13: popping numbered balloons smallest or largest first. The twins differ
// only by data, so every test runs over both.
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "BabyHarness.h"
#include "engine/Label.h"
#include "games/baby/GameSence582_12.h"
#include "games/baby/GameSence582_13.h"

using namespace engine;
using babytest::BabyTest;

namespace {

struct Twin {
    const char* name;
    int level;
    std::unique_ptr<Scene> (*createScene)(int);
    bool largestFirst;
    std::vector<Vec2> positions;
    std::vector<std::string> images;
};

const Twin kTwins[] = {
    {"GameSence582_12",
     4,
     &GameSence582_12::createScene,
     false,
     {{20, 45}, {40, 45}, {60, 45}, {80, 45}, {30, 20}, {50, 20}, {70, 20}},
     {"game582_ballon1.png", "game582_ballon2.png", "game582_ballon3.png", "game582_ballon4.png",
      "game582_ballon5.png", "game582_ballon6.png", "game582_ballon7.png"}},
    {"GameSence582_13",
     5,
     &GameSence582_13::createScene,
     true,
     {{20, 45}, {40, 45}, {60, 45}, {80, 45}, {20, 20}, {40, 20}, {60, 20}, {80, 20}},
     std::vector<std::string>(8, "game582_ballon3.png")},
};

/// The number array the scene draws from `seed`: distinct values from 1 to 20, slot by slot.
std::vector<int> numbersFrom(unsigned seed, size_t count) {
    std::srand(seed);
    std::vector<int> out;
    while (out.size() < count) {
        const int n = std::rand() % 20 + 1;
        if (std::find(out.begin(), out.end(), n) == out.end()) out.push_back(n);
    }
    return out;
}

}  // namespace

class NumberOrderTest : public BabyTest {
protected:
    NumberOrderChallenge* open(const Twin& t) {
        restart(babytest::kSeed);
        return static_cast<NumberOrderChallenge*>(show(t.createScene(t.level)));
    }
    /// The visible number labels, in the order a child pops them.
    static std::vector<const Label*> inPopOrder(const NumberOrderChallenge* layer, const Twin& t) {
        std::vector<const Label*> out;
        for (const Label* l : layer->labels())
            if (l->isVisible()) out.push_back(l);
        std::sort(out.begin(), out.end(), [&](const Label* a, const Label* b) {
            return t.largestFirst ? a->tag() > b->tag() : a->tag() < b->tag();
        });
        return out;
    }
    /// Pops the balloons in order, one a frame, until `left` are left or the game ends.
    void popInOrderUntil(const NumberOrderChallenge* layer, const Twin& t, size_t left) {
        for (size_t k = 0; k < t.positions.size() && !layer->isFinished(); ++k) {
            const auto labels = inPopOrder(layer, t);
            if (labels.size() <= left) return;
            tap(labels.front());
            frames(1);
        }
    }
    /// The balloon carrying number `n`.
    static Sprite* balloonOf(const NumberOrderChallenge* layer, int n) {
        for (Sprite* s : layer->balloons())
            if (s->tag() == n) return s;
        return nullptr;
    }
};

TEST_F(NumberOrderTest, LaysOutTheSeededNumbersAndShowsThemOnlyAtTheStartTouch) {
    for (const Twin& t : kTwins) {
        SCOPED_TRACE(t.name);
        restart(babytest::kSeed);
        const std::vector<int> numbers = numbersFrom(seedNow(), t.positions.size());
        auto* layer = static_cast<NumberOrderChallenge*>(show(t.createScene(t.level)));
        EXPECT_EQ(layer->numbers(), numbers);
        const auto& balloons = layer->balloons().sprites();
        ASSERT_EQ(balloons.size(), t.positions.size());
        for (size_t i = 0; i < balloons.size(); ++i) {
            EXPECT_EQ(balloons[i]->dumpTexture(), t.images[i]);
            EXPECT_EQ(balloons[i]->position(), at(t.positions[i].x, t.positions[i].y));
            EXPECT_FLOAT_EQ(balloons[i]->scaleX(), 0.7f);
            EXPECT_EQ(balloons[i]->tag(), numbers[i]);
        }
        EXPECT_TRUE(layer->labels().empty());

        tap(balloons[0]);  // the start touch: shows the numbers, pops nothing
        frames(1);
        EXPECT_TRUE(balloons[0]->isVisible());
        ASSERT_EQ(layer->labels().size(), numbers.size());
        for (size_t i = 0; i < numbers.size(); ++i) {
            const Label* label = layer->labels()[i];
            EXPECT_EQ(label->string(), std::to_string(numbers[i]));
            EXPECT_EQ(label->tag(), numbers[i]);
            EXPECT_EQ(label->position(), at(t.positions[i].x, t.positions[i].y + 1));
            EXPECT_EQ(label->fontSize(), 70);
            EXPECT_EQ(label->textColor(), (Color3B{28, 18, 0}));
        }
    }
}

TEST_F(NumberOrderTest, FailsAtOnceOnATouchOutOfOrder) {
    for (const Twin& t : kTwins)
        for (int popsFirst : {0, 3}) {
            SCOPED_TRACE(std::string(t.name) + " after " + std::to_string(popsFirst) + " pops");
            auto* layer = open(t);
            startTouch();
            popInOrderUntil(layer, t, t.positions.size() - size_t(popsFirst));
            const Label* notNext = inPopOrder(layer, t).at(1);
            const size_t from = mark();
            tap(notNext);
            EXPECT_TRUE(layer->isFinished());
            EXPECT_FALSE(layer->isWon());
            EXPECT_EQ(soundsSince(from), std::vector<std::string>{"game582_gamefail.mp3"});
            EXPECT_TRUE(notNext->isVisible());
        }
}

TEST_F(NumberOrderTest, PoppingAllInOrderWinsOnTheFrameAfterTheLastPop) {
    for (const Twin& t : kTwins) {
        SCOPED_TRACE(t.name);
        auto* layer = open(t);
        startTouch();
        const size_t count = t.positions.size();
        for (size_t k = 1; k <= count; ++k) {
            SCOPED_TRACE(k);
            const Label* next = inPopOrder(layer, t).front();
            Sprite* balloon = balloonOf(layer, next->tag());
            const size_t from = mark();
            tap(next);  // a child touches the number, which lies on its balloon
            // The label goes at once; the balloon a frame later, when the pop's call-back runs.
            EXPECT_FALSE(next->isVisible());
            EXPECT_TRUE(balloon->isVisible());
            EXPECT_EQ(soundsSince(from), std::vector<std::string>{"game582_boon.mp3"});
            EXPECT_FALSE(layer->isFinished());
            const size_t beforeHide = mark();
            frames(1);
            EXPECT_FALSE(balloon->isVisible());
            EXPECT_EQ(layer->isWon(), k == count);
            if (k == count) {
                EXPECT_EQ(soundsSince(beforeHide), std::vector<std::string>{"game582_gamewin.mp3"});
            }
            // The popped balloon's place swallows the touch, whatever lies under it.
            if (k < count) {
                tap(balloon);
                EXPECT_FALSE(layer->isFinished());
            }
        }
    }
}

TEST_F(NumberOrderTest, FailsWhenTheFifteenSecondsRunOut) {
    for (const Twin& t : kTwins) {
        SCOPED_TRACE(t.name);
        auto* layer = open(t);
        startTouch();
        expectClock({{1, "      14.9", false},
                     {100, "       5.0", false},
                     {101, "       4.9", true},
                     {149, "       0.1", true}});
        const size_t from = mark();
        nextTick();
        EXPECT_EQ(timerText(), "       0.0");
        EXPECT_TRUE(layer->isFinished());
        EXPECT_FALSE(layer->isWon());
        EXPECT_EQ(soundsSince(from), std::vector<std::string>{"game582_gamefail.mp3"});
    }
}

TEST_F(NumberOrderTest, ALastPopAfterTheTimeRanOutDoesNotWinToo) {
    for (const Twin& t : kTwins) {
        SCOPED_TRACE(t.name);
        auto* layer = open(t);
        startTouch();
        popInOrderUntil(layer, t, 1);
        // The last touch lands in the frame of the failing tick: the tick judges before the
        // pop's call-back runs on the next frame.
        runToTick(149);
        while (!tickComesNext()) frames(1);
        const size_t from = mark();
        tap(inPopOrder(layer, t).front());
        frames(2);
        EXPECT_TRUE(layer->isFinished());
        EXPECT_FALSE(layer->isWon());
        EXPECT_EQ(soundsSince(from),
                  (std::vector<std::string>{"game582_boon.mp3", "game582_gamefail.mp3"}));
        EXPECT_EQ(withTexture("game582_gamewin.png").size(), 0u);
    }
}

TEST_F(NumberOrderTest, TouchesWithinOneFramePopEachBalloonOnce) {
    for (const Twin& t : kTwins) {
        SCOPED_TRACE(t.name);
        auto* layer = open(t);
        startTouch();
        // Two fingers on the first balloon: its number goes at once, so the second finger
        // finds it popped although the balloon itself hides only on the next frame.
        const Label* first = inPopOrder(layer, t).front();
        size_t from = mark();
        tapsInOneFrame({babytest::centre(first), babytest::centre(first)});
        EXPECT_EQ(soundsSince(from), std::vector<std::string>{"game582_boon.mp3"});
        frames(1);
        // The next two in order, in one frame: both pop.
        const auto next = inPopOrder(layer, t);
        from = mark();
        tapsInOneFrame({babytest::centre(next[0]), babytest::centre(next[1])});
        EXPECT_EQ(soundsSince(from), std::vector<std::string>(2, "game582_boon.mp3"));
        frames(1);
        EXPECT_FALSE(layer->isFinished());
        popInOrderUntil(layer, t, 1);
        EXPECT_FALSE(layer->isFinished());  // one balloon is left
        tap(inPopOrder(layer, t).front());
        frames(1);
        EXPECT_TRUE(layer->isWon());
    }
}
