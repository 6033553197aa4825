// Challenges 14, 15 and 16: good touches counted against the clock.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "BabyHarness.h"
#include "games/baby/ChallengeTexts.h"
#include "games/baby/GameSence582_14.h"
#include "games/baby/GameSence582_15.h"
#include "games/baby/GameSence582_16.h"

using namespace engine;
using babytest::BabyTest;

namespace {

using Sounds = std::vector<std::string>;

// Both ends are included: draw(1, 6) is rand() % 6 + 1. Each call takes one value from the global
// generator, so the predictions below must draw in the same order as the scene does.
int draw(int a, int b) { return std::rand() % (b - a + 1) + a; }
// Redraws until the value differs from `last`, so one call may use up several rand() values. The
// range must offer a second value: with a == b == last the loop would not end.
int drawOther(int last, int a, int b) {
    int v;
    do v = draw(a, b);
    while (v == last);
    return v;
}

}  // namespace

// --- challenge 14 ---------------------------------------------------------------------------

class Challenge14Test : public BabyTest {
protected:
    GameSence582_14* openIt() {
        restart(babytest::kSeed);
        return open<GameSence582_14>(6);
    }
    /// The balloon whose colour the word names, as a child finds it.
    Sprite* named(const GameSence582_14* layer) const {
        // Compares words, not positions, and gives null when no balloon's word matches the label.
        // The result goes stale when the word changes, so look it up again for each word.
        for (Sprite* s : layer->balloons())
            if (colourWord(s->tag()) == layer->wordLabel()->string()) return s;
        return nullptr;
    }
    Sprite* notNamed(const GameSence582_14* layer) const {
        // Takes the first balloon in list order that is not the named one: the second balloon when
        // the word names the first, otherwise the first.
        for (Sprite* s : layer->balloons())
            if (s != named(layer)) return s;
        return nullptr;
    }
};

TEST_F(Challenge14Test, ShowsANewWordEverySecondNeverTheSameTwiceInARow) {
    // The prediction runs before the scene opens because both use the global generator. It needs
    // 31 words: words[0] for the start touch and one for each of the thirty second marks.
    std::srand(seedNow());
    std::vector<int> words{draw(1, 6)};
    for (int second = 1; second <= 30; ++second) words.push_back(drawOther(words.back(), 1, 6));
    auto* layer = open<GameSence582_14>(6);
    const auto& balloons = layer->balloons().sprites();
    ASSERT_EQ(balloons.size(), 6u);
    const float xs[] = {12, 27, 41, 57, 72, 87};
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(balloons[i]->dumpTexture(), BabyChallenge::balloonImage(int(i) + 1));
        EXPECT_EQ(balloons[i]->tag(), int(i) + 1);
        EXPECT_EQ(balloons[i]->position(), at(xs[i], 25));
    }
    // Both labels exist from the beginning but stay blank until the start touch fills them.
    EXPECT_EQ(layer->wordLabel()->string(), "");
    EXPECT_EQ(layer->progressLabel()->string(), "");
    EXPECT_EQ(layer->wordLabel()->position(), at(40, 50));
    EXPECT_EQ(layer->progressLabel()->position(), at(60, 50));

    startTouch();
    EXPECT_EQ(layer->progressLabel()->string(), "(0/10)");
    EXPECT_EQ(layer->wordLabel()->string(), colourWord(words[0]));
    for (int second = 1; second <= 30; ++second) {
        SCOPED_TRACE(second);
        // Ten ticks make a second. For second 3 the clock stops at tick 29, where words[2] still
        // stands, and the next tick brings words[3].
        runToTick(10 * second - 1);
        EXPECT_EQ(layer->wordLabel()->string(), colourWord(words[size_t(second) - 1]));
        nextTick();  // the word changes also when the clock reaches 0
        EXPECT_EQ(layer->wordLabel()->string(), colourWord(words[size_t(second)]));
    }
}

TEST_F(Challenge14Test, TakesOneAnswerPerWordAndOnlyATouchOnABalloonUsesItUp) {
    auto* layer = openIt();
    startTouch();
    // The word stays up until tick 10, so the touches from here to the next runToTick all fall on
    // the same one.
    runToTick(2);
    tap(at(50, 80));  // between the balloons: the word stays open
    // 19.5 is halfway between the balloons at x 12 and 27.
    tap(at(19.5f, 25));
    EXPECT_EQ(layer->progressLabel()->string(), "(0/10)");
    size_t from = mark();
    tap(named(layer));
    EXPECT_EQ(soundsSince(from), Sounds{"ef_btn.mp3"});
    EXPECT_EQ(layer->progressLabel()->string(), "(1/10)");
    from = mark();
    tap(named(layer));     // right again, same word: ignored
    tap(notNamed(layer));  // wrong, same word: ignored
    EXPECT_TRUE(soundsSince(from).empty());
    EXPECT_EQ(layer->progressLabel()->string(), "(1/10)");
    EXPECT_EQ(layer->score(), 1);

    // A wrong answer costs only the rest of its word.
    runToTick(11);
    from = mark();
    // The order matters: the wrong touch uses up the word, so the right one after it makes no
    // sound and adds no point.
    tap(notNamed(layer));
    tap(named(layer));
    EXPECT_EQ(soundsSince(from), Sounds{"game582_bad.mp3"});
    EXPECT_EQ(layer->progressLabel()->string(), "(1/10)");
    // Tick 20 has brought the next word, which can be answered again.
    runToTick(21);
    tap(named(layer));
    EXPECT_EQ(layer->progressLabel()->string(), "(2/10)");
}

TEST_F(Challenge14Test, JudgesEveryBalloonUnderTheTouchInListOrder) {
    auto* layer = openIt();
    startTouch();
    runToTick(1);
    // Lay a wrong balloon half over the named one.
    Sprite* right = named(layer);
    Sprite* wrong = notNamed(layer);
    // The wrong balloon's centre ends 20 to the right of the named one and the touch lands midway,
    // at 10. The two asserts make sure the pictures are wide enough for it to hit both.
    wrong->setPosition(right->position() + Vec2(20, 0));
    const Vec2 both = right->position() + Vec2(10, 0);
    ASSERT_TRUE(right->sceneBoundingBox().contains(both));
    ASSERT_TRUE(wrong->sceneBoundingBox().contains(both));
    const size_t from = mark();
    tap(both);
    // Tags run from 1 to 6 in list order, so the lower tag is judged first. The word closes only
    // after the whole touch is judged, or the second balloon would stay silent.
    const bool rightFirst = right->tag() < wrong->tag();
    const Sounds judged = rightFirst ? Sounds{"ef_btn.mp3", "game582_bad.mp3"}
                                     : Sounds{"game582_bad.mp3", "ef_btn.mp3"};
    EXPECT_EQ(soundsSince(from), judged);
    // One point in either order, since a wrong balloon takes none away in this challenge.
    EXPECT_EQ(layer->score(), 1);
    EXPECT_EQ(layer->progressLabel()->string(), "(1/10)");
}

TEST_F(Challenge14Test, IsJudgedOnlyWhenTheThirtySecondsAreUp) {
    struct Case {
        int rightAnswers;
        bool won;
    };
    // Nine is one short, ten is just enough, and 24 shows that passing ten does not end the game
    // early. The last of the 24 answers comes at tick 232, before the clock checks begin at 250.
    for (const Case& c : {Case{9, false}, Case{10, true}, Case{24, true}}) {
        SCOPED_TRACE(c.rightAnswers);
        auto* layer = openIt();
        startTouch();
        for (int second = 0; second < c.rightAnswers; ++second) {
            runToTick(10 * second + 2);
            tap(named(layer));
        }
        EXPECT_EQ(layer->score(), c.rightAnswers);
        // Tick 250 leaves 30.0 - 25.0 = 5.0, and the flag turns true one tick later, below five
        // seconds. Tick 300 shows 0.0 without ending the game; the tick after it judges.
        expectClock(
            {{250, "       5.0", false}, {251, "       4.9", true}, {300, "       0.0", true}});
        const size_t from = mark();
        nextTick();
        EXPECT_EQ(timerText(), "       0.0");
        EXPECT_TRUE(layer->isFinished());
        EXPECT_EQ(layer->isWon(), c.won);
        EXPECT_EQ(soundsSince(from),
                  Sounds{c.won ? "game582_gamewin.mp3" : "game582_gamefail.mp3"});
    }
}

// --- challenge 15 ---------------------------------------------------------------------------

namespace {

struct Question {
    int a, b, shown;
    bool right() const { return shown == a + b; }
    // Has the same form as the equation label, so the two compare directly: {3, 4, 8} gives
    // "3+4=8".
    std::string text() const {
        return std::to_string(a) + "+" + std::to_string(b) + "=" + std::to_string(shown);
    }
};
/// The questions the scene draws from `seed`: addends, error side, then one more bit.
std::vector<Question> questionsFrom(unsigned seed, int count) {
    std::srand(seed);
    std::vector<Question> out;
    for (int i = 0; i < count; ++i) {
        // Each addend is kept apart only from its own predecessor, so a may equal b, as in 3+3.
        const int a = i == 0 ? draw(1, 15) : drawOther(out.back().a, 1, 15);
        const int b = i == 0 ? draw(1, 15) : drawOther(out.back().b, 1, 15);
        const int side = draw(1, 2);
        const int r = draw(0, 1);
        // Side 1 shows the sum or one more, side 2 one less or the sum. For 3+4, side 1 gives 7 or
        // 8 and side 2 gives 6 or 7, so two of the four outcomes are right.
        out.push_back({a, b, side == 1 ? a + b + r : a + b - 1 + r});
    }
    return out;
}

}  // namespace

class Challenge15Test : public BabyTest {
protected:
    GameSence582_15* openIt() {
        restart(babytest::kSeed);
        return open<GameSence582_15>(7);
    }
    /// Touches the balloon that answers the shown sum rightly or wrongly.
    void answer(GameSence582_15* layer, bool rightly) {
        int a, b, shown;
        // Reads the sum off the label, so each call answers the one shown at that moment. If
        // parsing fails, the assert leaves only this helper, not the test that called it.
        ASSERT_EQ(std::sscanf(layer->equationLabel()->string().c_str(), "%d+%d=%d", &a, &b, &shown),
                  3);
        const bool sumRight = shown == a + b;
        // The first balloon says the sum is right, the second that it is wrong. Answering a wrong
        // sum wrongly gives false == false and so touches the first.
        tap(layer->balloons().sprites()[sumRight == rightly ? 0 : 1]);
    }
};

TEST_F(Challenge15Test, AsksTheSeededSumsNeverRepeatingAnAddend) {
    const auto questions = questionsFrom(seedNow(), 80);
    auto* layer = open<GameSence582_15>(7);
    const auto& balloons = layer->balloons().sprites();
    ASSERT_EQ(balloons.size(), 2u);
    EXPECT_EQ(balloons[0]->dumpTexture(), "game582_ballon5.png");
    EXPECT_EQ(balloons[0]->tag(), 1);
    EXPECT_EQ(balloons[0]->position(), at(35, 25));
    EXPECT_EQ(balloons[1]->dumpTexture(), "game582_ballon1.png");
    EXPECT_EQ(balloons[1]->tag(), 2);
    EXPECT_EQ(balloons[1]->position(), at(65, 25));
    EXPECT_EQ(layer->progressLabel()->string(), "(0/10)");
    EXPECT_EQ(layer->progressLabel()->position(), at(80, 50));
    EXPECT_EQ(layer->progressLabel()->fontSize(), 80);
    EXPECT_EQ(layer->equationLabel()->position(), at(50, 50));
    EXPECT_EQ(layer->equationLabel()->fontSize(), 110);
    // The first sum is up before the start touch and must survive it: that touch may not draw a
    // new one.
    EXPECT_EQ(layer->equationLabel()->string(), questions[0].text());
    startTouch();
    EXPECT_EQ(layer->equationLabel()->string(), questions[0].text());

    int score = 0;
    int rightSums = 0;
    for (size_t i = 1; i < questions.size(); ++i) {
        SCOPED_TRACE(i);
        const Question& q = questions[i];
        EXPECT_NE(q.a, questions[i - 1].a);
        EXPECT_NE(q.b, questions[i - 1].b);
        EXPECT_TRUE(q.shown >= q.a + q.b - 1 && q.shown <= q.a + q.b + 1);
        rightSums += q.right();
        const bool rightly = i % 3 != 0;  // every third answer wrong
        const size_t from = mark();
        // This answers question i - 1, and only then does the label show question i, so q is
        // compared after the touch.
        answer(layer, rightly);
        // Every three answers add one point net: 1, 2, 1, then 2, 3, 2. This run does not reach
        // the floor at zero.
        score = rightly ? score + 1 : std::max(0, score - 1);
        EXPECT_EQ(soundsSince(from), Sounds{rightly ? "ef_gamebtn.mp3" : "game582_bad.mp3"});
        EXPECT_EQ(layer->equationLabel()->string(), q.text());
        EXPECT_EQ(layer->progressLabel()->string(), progressText(score, 10));
    }
    // Both kinds of sum came up, so both balloons were judged either way.
    EXPECT_GT(rightSums, 10);
    EXPECT_LT(rightSums, 70);
}

TEST_F(Challenge15Test, AWrongAnswerNeverTakesThePointsBelowZero) {
    auto* layer = openIt();
    startTouch();
    for (int k = 0; k < 2; ++k) {
        const std::string before = layer->equationLabel()->string();
        answer(layer, false);
        EXPECT_EQ(layer->progressLabel()->string(), "(0/10)");
        EXPECT_EQ(layer->score(), 0);
        EXPECT_NE(layer->equationLabel()->string(), before);  // a new sum all the same
    }
    // The points go 1, 2, 1: a wrong answer does cost one when there is one to lose.
    answer(layer, true);
    answer(layer, true);
    answer(layer, false);
    EXPECT_EQ(layer->progressLabel()->string(), "(1/10)");
    tap(at(50, 80));  // off the balloons: no answer
    EXPECT_EQ(layer->progressLabel()->string(), "(1/10)");
}

TEST_F(Challenge15Test, IsJudgedByThePointsWhenTheThirtySecondsAreUp) {
    struct Case {
        int right, wrong;  // answers, the wrong ones last
        bool won;
    };
    // Right minus wrong decides: 10 - 1 = 9 loses and 11 - 1 = 10 wins. With the wrong answer
    // first, the floor at zero would swallow it and the first case would win too.
    for (const Case& c : {Case{10, 1, false}, Case{11, 1, true}, Case{10, 0, true}}) {
        SCOPED_TRACE(std::to_string(c.right) + " right, " + std::to_string(c.wrong) + " wrong");
        auto* layer = openIt();
        startTouch();
        for (int k = 0; k < c.right + c.wrong; ++k) answer(layer, k < c.right);
        runToTick(300);
        EXPECT_EQ(timerText(), "       0.0");
        EXPECT_FALSE(layer->isFinished());
        nextTick();
        EXPECT_TRUE(layer->isFinished());
        EXPECT_EQ(layer->isWon(), c.won);
    }
}

// --- challenge 16 ---------------------------------------------------------------------------

TEST_F(BabyTest, Challenge16GrowsATapAtATimeAndBurstsAndWinsOnTheThirtiethTapAtOnce) {
    auto* layer = open<GameSence582_16>(8);
    Sprite* balloon = layer->balloon();
    EXPECT_EQ(balloon->dumpTexture(), "game582_ballon1.png");
    EXPECT_EQ(balloon->position(), at(50, 40));
    startTouch();
    EXPECT_FLOAT_EQ(balloon->scaleX(), 0.8f);  // the start touch is no tap
    tap(at(10, 80));                           // beside the balloon: nothing
    frames(5);
    EXPECT_FLOAT_EQ(balloon->scaleX(), 0.8f);
    for (int taps = 1; taps <= 29; ++taps) {
        const size_t from = mark();
        tap(balloon);
        ASSERT_EQ(soundsSince(from), Sounds{"ef_btn.mp3"});
        // Five frames outlast the growth, which takes four at 40 frames a second, so the settled
        // size is read. The 29 rounds take 145 frames, under four of the ten seconds.
        frames(5);  // the 0.1 s growth
        // Each tap multiplies the size by 1.01, so the growth compounds: 29 taps give about 1.07.
        // The tolerance takes up the rounding.
        ASSERT_NEAR(balloon->scaleX(), 0.8f * std::pow(1.01f, float(taps)), 1e-4) << taps;
        ASSERT_NEAR(balloon->scaleY(), 0.8f * std::pow(1.01f, float(taps)), 1e-4) << taps;
    }
    EXPECT_EQ(layer->score(), 29);
    EXPECT_FALSE(layer->isFinished());
    const size_t from = mark();
    tap(balloon);
    EXPECT_TRUE(layer->isWon());  // at once, not at the end of the clock
    // The pop and win sounds come before the tap's own, so the game is already won when that one
    // plays.
    EXPECT_EQ(soundsSince(from), (Sounds{"game582_boon.mp3", "game582_gamewin.mp3", "ef_btn.mp3"}));
    ASSERT_TRUE(layer->playAgainButton());
    EXPECT_EQ(layer->playAgainButton()->position(), at(50, 20));
    EXPECT_EQ(withTexture("game582_death1.png").size(), 1u);
    frames(1);
    EXPECT_FALSE(balloon->isVisible());
}

TEST_F(BabyTest, Challenge16FailsWhenTenSecondsRunOutBeforeTheThirtiethTap) {
    auto* layer = open<GameSence582_16>(8);
    startTouch();
    // At one frame a tap this takes less than a second, so tick 70 is still ahead.
    for (int k = 0; k < 29; ++k) {
        tap(layer->balloon());
        frames(1);
    }
    // In this ten-second game the flag turns true below 3.0, not below 5.0 as in challenge 14.
    expectClock({{70, "       3.0", false}, {71, "       2.9", true}, {100, "       0.0", true}});
    nextTick();
    EXPECT_EQ(timerText(), "       0.0");
    EXPECT_TRUE(layer->isFinished());
    EXPECT_FALSE(layer->isWon());
    // After the end the balloon takes no taps.
    const size_t from = mark();
    // Had this tap counted, it would have been the thirtieth, the one that wins.
    tap(layer->balloon());
    EXPECT_TRUE(soundsSince(from).empty());
    EXPECT_EQ(layer->score(), 29);
    EXPECT_EQ(layer->playAgainButton()->position(), at(50, 20));
}
