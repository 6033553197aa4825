// The board of whack-a-hamster as a child watches it: what is shown and heard at the start,
// when and where hamsters pop up on each level, and how the board is kept tidy.
#include <set>

#include "HamsterFixture.h"

using namespace engine;

namespace {

// 40 frames a second, a tick every 4 frames.
constexpr uint64_t kFramesPerTick = 4;

/// The tick of a level's first pop: its first one after the prompt has named the target.
int firstPopTick(int interval) {
    return (game663::kTargetNamedTick + interval - 1) / interval * interval;
}

}  // namespace

TEST_F(HamsterTest, OpeningShowsTheBoardAndAsksForHamsters) {
    // The mark comes before play() so that the question and the music, both logged while the level
    // opens, are counted below.
    const size_t from = mark();
    play(1);
    auto* g = game();
    ASSERT_TRUE(g);
    // The score reads hits so far, then the target, which is 10 on level 1.
    EXPECT_EQ(score(), "0 / 10");
    EXPECT_EQ(g->scoreLabel()->textColor(), colors::black);
    EXPECT_EQ(g->scoreLabel()->position(), at(12, 92.5f));

    const auto holes = withTexture("game663_hole.png");
    ASSERT_EQ(holes.size(), 9u);
    // Each hole lies 14 points below the place its hamster stands.
    for (size_t i = 0; i < 9; ++i)
        EXPECT_EQ(holes[i]->position(), at(kStands[i].x, kStands[i].y - 14));
    ASSERT_EQ(withTexture("btn_fallback3.png").size(), 1u);
    ASSERT_EQ(withTexture("game663_target.png").size(), 1u);
    // The target picture's right edge sits at (10, 93).
    const Node* target = firstWithTexture("game663_target.png");
    // Only the x is compared, because the picture is placed by its right edge and not by its
    // centre.
    EXPECT_FLOAT_EQ(target->sceneBoundingBox().maxX(), at(10, 93).x);

    EXPECT_EQ(soundsSince(from), std::vector<std::string>{"game663_ask.mp3"});
    const auto music = eventsOf("music", from);
    ASSERT_EQ(music.size(), 1u);
    EXPECT_EQ(music[0]["name"], "game663_bgmusic_game.mp3");
    EXPECT_EQ(music[0]["loop"], true);
    // The first hamster is due only at tick 12, so after the opening frame the list must still be
    // empty.
    EXPECT_TRUE(g->hamsters().empty());
    EXPECT_TRUE(panel().empty());
}

// Level 1 names its target only in the prompt; a child who cannot follow it still sees the
// target, and no hamster, decoy or not, is up before the prompt has named it.
TEST_F(HamsterTest, LevelOneShowsItsTargetAtOnceAndPopsNothingBeforeThePromptNamesIt) {
    for (unsigned seed = 0; seed < 40; ++seed) {
        SCOPED_TRACE(seed);
        const size_t from = mark();
        play(1, seed);
        const Node* goal = firstWithTexture("game663_goal1.png");
        ASSERT_TRUE(goal);
        EXPECT_TRUE(goal->isVisible());
        // Beside "Goal" and the score, clear of both.
        EXPECT_GT(goal->sceneBoundingBox().minX(), firstWithTexture("game663_target.png")->sceneBoundingBox().maxX());
        EXPECT_GT(goal->sceneBoundingBox().minX(), game()->scoreLabel()->sceneBoundingBox().maxX() + 4);
        EXPECT_LE(goal->sceneBoundingBox().maxY(), at(0, 100).y);

        // Level 1 pops every 12 ticks: the first multiple after the target is named.
        const auto pops = watch(int(firstPopTick(12) * kFramesPerTick));
        const auto sounds = eventsOf("sound", from);
        ASSERT_EQ(sounds.size(), 2u);
        EXPECT_EQ(sounds[1]["name"], "game663_1.mp3");
        ASSERT_EQ(pops.size(), 1u);
        EXPECT_EQ(pops[0].frame, firstPopTick(12) * kFramesPerTick);
        EXPECT_GE(double(pops[0].frame) / 40, double(sounds[1]["t"]) - double(sounds[0]["t"]) +
                                                  (game663::kTargetNamedTick - game663::kVoiceTick) / 10.0);
        EXPECT_GE(pops[0].hole, 2);
    }
}

TEST_F(HamsterTest, AHamsterPeeksOutStandsUpAndDucksBack) {
    play(1, 9);
    watch(int(firstPopTick(12) * kFramesPerTick));
    ASSERT_EQ(game()->hamsters().size(), 1u);
    const Sprite* h = game()->hamsters().front();
    const std::string kind = std::to_string(h->tag());
    std::vector<std::string> shown{h->dumpTexture()};
    for (int i = 0; i < 200 && h->isVisible(); ++i) {
        watch(1);
        if (h->isVisible() && h->dumpTexture() != shown.back()) shown.push_back(h->dumpTexture());
    }
    EXPECT_FALSE(h->isVisible());
    std::vector<std::string> expected;
    for (int frame : {1, 2, 3, 2, 1})
        expected.push_back("game663_anim" + kind + "_" + std::to_string(frame) + ".png");
    EXPECT_EQ(shown, expected);
}

// Each level's pace, decoys and prompt, as seen and heard over a minute of play without a hit.
TEST_F(HamsterTest, EachLevelPopsAtItsPaceWithItsKindsAndPrompt) {
    struct Row {
        int level, target;
        int interval;        // ticks between pops
        float up;            // seconds a hamster is visible: six frames and the stay
        int minKind, maxKind;
    };
    const Row rows[] = {
        {1, 10, 12, 6 * 0.20f + 1.2f, 1, 2}, {2, 15, 11, 6 * 0.18f + 1.1f, 1, 2},
        {3, 20, 10, 6 * 0.16f + 1.0f, 2, 3}, {4, 25, 9, 6 * 0.14f + 0.9f, 3, 4},
        {5, 30, 8, 6 * 0.12f + 0.8f, 4, 5},  {6, 35, 7, 6 * 0.10f + 0.7f, 5, 7},
        {7, 40, 6, 6 * 0.08f + 0.6f, 6, 8},  {8, 45, 5, 6 * 0.06f + 0.5f, 7, 9},
        {9, 50, 4, 6 * 0.04f + 0.4f, 7, 9},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.level);
        const size_t from = mark();
        play(r.level, 7);
        EXPECT_EQ(score(), "0 / " + std::to_string(r.target));

        // The first hamster, once the prompt has named the target: how long it stays visible.
        const int firstPop = firstPopTick(r.interval) / r.interval;
        std::vector<Pop> pops = watch(int(firstPop * r.interval * kFramesPerTick));
        ASSERT_EQ(pops.size(), 1u);
        const Sprite* first = game()->hamsters().front();
        uint64_t hidden = 0;
        for (int i = 0; i < 200 && !hidden; ++i) {
            for (const Pop& p : watch(1)) pops.push_back(p);
            if (!first->isVisible()) hidden = age();
        }
        const double seconds = double(hidden - pops[0].frame) / 40;
        EXPECT_NEAR(seconds, r.up, 0.051);

        for (const Pop& p : watch(60 * 40 - int(age()))) pops.push_back(p);
        ASSERT_EQ(pops.size(), size_t(600 / r.interval - firstPop + 1));
        std::set<int> kinds, holes;
        for (size_t i = 0; i < pops.size(); ++i) {
            EXPECT_EQ(pops[i].frame, (firstPop + i) * r.interval * kFramesPerTick);
            EXPECT_GE(pops[i].kind, r.minKind);
            EXPECT_LE(pops[i].kind, r.maxKind);
            ASSERT_NE(pops[i].hole, 0);
            if (i > 0) {
                EXPECT_NE(pops[i].hole, pops[i - 1].hole) << "pop " << i;
            }
            kinds.insert(pops[i].kind);
            holes.insert(pops[i].hole);
        }
        EXPECT_EQ(kinds.size(), size_t(r.maxKind - r.minKind + 1));
        EXPECT_EQ(holes.size(), 9u);

        // The level's voice prompt comes once, 1.4 s in, after the opening question.
        const auto sounds = eventsOf("sound", from);
        ASSERT_EQ(sounds.size(), 2u);
        EXPECT_EQ(sounds[0]["name"], "game663_ask.mp3");
        EXPECT_EQ(sounds[1]["name"], "game663_" + std::to_string(r.level) + ".mp3");
        EXPECT_NEAR(double(sounds[1]["t"]) - double(sounds[0]["t"]), 1.4, 1e-6);
    }
}

TEST_F(HamsterTest, ConsecutiveHamstersNeverShareAHole) {
    for (unsigned seed : {3u, 11u, 29u, 1234u}) {
        SCOPED_TRACE(seed);
        play(9, seed);
        const auto pops = watch(120 * 40);  // a pop every 4 ticks from the first on
        ASSERT_EQ(pops.size(), size_t((1200 - firstPopTick(4)) / 4 + 1));
        for (size_t i = 1; i < pops.size(); ++i) ASSERT_NE(pops[i].hole, pops[i - 1].hole) << i;
    }
}

TEST_F(HamsterTest, HiddenHamstersLeaveTheBoardEveryFiveSeconds) {
    play(9, 5);
    auto hamsterNodes = [] { return withTexturePrefix("game663_anim").size(); };
    auto visible = [this] {
        size_t n = 0;
        for (const Sprite* h : game()->hamsters()) n += h->isVisible();
        return n;
    };
    for (int tick : {100, 150, 200}) {
        SCOPED_TRACE(tick);
        watch(int(tick * kFramesPerTick - 1 - age()));
        // Just before the clean-up, hamsters that ducked are still on the board.
        ASSERT_GT(hamsterNodes(), visible());
        EXPECT_EQ(game()->hamsters().size(), hamsterNodes());
        watch(1);
        EXPECT_EQ(hamsterNodes(), visible());
        EXPECT_EQ(game()->hamsters().size(), visible());
        EXPECT_GT(visible(), 0u);
        // Between clean-ups they pile up again.
        watch(int(5 * kFramesPerTick));
        EXPECT_GT(hamsterNodes(), visible());
    }
}

TEST_F(HamsterTest, LevelOutsideTheNineIsBroughtIntoRange) {
    struct Case {
        int asked, played;
        const char* score;
    };
    const Case cases[] = {
        {0, 1, "0 / 10"}, {-4, 1, "0 / 10"}, {10, 9, "0 / 50"}, {1000, 9, "0 / 50"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.asked);
        // The level is reported while the scene is created, so stderr is captured around play()
        // alone.
        testing::internal::CaptureStderr();
        play(c.asked);
        const std::string log = testing::internal::GetCapturedStderr();
        // The message must name the level asked for, not the one played instead.
        EXPECT_NE(log.find("Game663GameSence: level " + std::to_string(c.asked)), std::string::npos)
            << log;
        EXPECT_EQ(Game663GameSence::id, c.played);
        EXPECT_EQ(score(), c.score);
        // Marked after the opening, so the question is left out and only the prompt at 1.4 s falls
        // in the 15 ticks, or 1.5 s, that follow.
        const size_t from = mark();
        watch(int(15 * kFramesPerTick));
        EXPECT_EQ(soundsSince(from),
                  std::vector<std::string>{"game663_" + std::to_string(c.played) + ".mp3"});
    }
}
