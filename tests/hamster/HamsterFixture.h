#pragma once
// Whack-a-hamster played headless on the real asset pack: a level is opened with a fixed
// seed, the board is watched frame by frame and hamsters are hit by tapping their centres.
#include <functional>
#include <string>
#include <vector>

#include "engine/Director.h"
#include "games/hamster/Game663GameSence.h"
#include "select/SelectFixture.h"

class HamsterTest : public SelectTest {
public:
    /// A hamster as the child saw it pop up.
    struct Pop {
        uint64_t frame;  ///< frames after the level was created
        int hole;        ///< 1..9
        int kind;
    };

    /// Opens `level` with the clock's seed base `seed` and runs its first frame.
    void play(int level, unsigned seed = 1) {
        engine::director().setSeedBase(seed);
        created_ = engine::director().frameCount();
        start(Game663GameSence::createScene(level));
        lastFront_ = nullptr;
    }
    Game663GameSence* game() const { return layer<Game663GameSence>(); }
    /// Frames since the level was created.
    uint64_t age() const { return engine::director().frameCount() - created_; }

    /// Runs one frame and returns the hamster that popped in it, if any.
    const engine::Sprite* step() {
        frames(1);
        const auto& list = game()->hamsters();
        const engine::Sprite* front = list.empty() ? nullptr : list.front();
        if (front == lastFront_) return nullptr;
        lastFront_ = front;
        return front;
    }
    /// Runs `n` frames and returns what popped meanwhile.
    std::vector<Pop> watch(int n) {
        std::vector<Pop> pops;
        for (int i = 0; i < n; ++i)
            if (const engine::Sprite* h = step()) pops.push_back({age(), holeOf(h), h->tag()});
        return pops;
    }
    /// Where the hamsters of holes 1..9 stand, in percent of the window.
    static constexpr engine::Vec2 kStands[] = {{10, 64}, {30, 64}, {50, 64}, {70, 64}, {90, 64},
                                               {15, 29}, {38, 29}, {62, 29}, {85, 29}};
    /// The hole a hamster stands in (0 if none matches its position).
    int holeOf(const engine::Node* hamster) const {
        for (int i = 0; i < 9; ++i)
            if (hamster->position() == at(kStands[i].x, kStands[i].y)) return i + 1;
        return 0;
    }

    /// Visible hamsters of `kind`, newest first.
    std::vector<const engine::Sprite*> up(int kind) const {
        std::vector<const engine::Sprite*> out;
        for (const engine::Sprite* h : game()->hamsters())
            if (h->isVisible() && h->tag() == kind) out.push_back(h);
        return out;
    }
    /// Runs frames (at most `limit`) until a hamster of `kind` is up; null if none came.
    const engine::Sprite* waitFor(int kind, int limit = 4000) {
        for (int i = 0; i < limit; ++i) {
            if (auto ups = up(kind); !ups.empty()) return ups.front();
            step();
        }
        return nullptr;
    }
    /// Taps the hamster and runs on until it has ducked away (it hides 0.06 s after the
    /// blow; while play goes on, the next clean-up may then free it). Returns the frame of the
    /// blow, counted like age().
    uint64_t hit(const engine::Sprite* hamster) {
        const uint64_t blow = age() + 1;
        EXPECT_TRUE(hamster);
        if (!hamster) return blow;
        tap(hamster);
        frames(2);
        return blow;
    }
    /// Hits `count` hamsters of `kind` as they come up.
    void hitEach(int kind, int count) {
        for (int i = 0; i < count; ++i) {
            SCOPED_TRACE(i);
            const engine::Sprite* h = waitFor(kind);
            ASSERT_TRUE(h) << "no hamster of kind " << kind << " came up";
            hit(h);
        }
    }

    /// Runs on to the fifth tick after the blow that ended the level and checks that the
    /// result panel `expected` comes exactly then (a tick in the blow's frame counts: input is
    /// handled before the ticks).
    void expectPanelAfterFiveTicks(uint64_t blow, const std::string& expected) {
        const uint64_t firstTick = (blow + 3) / 4 * 4;
        const uint64_t fifthTick = firstTick + 4 * 4;
        ASSERT_GT(fifthTick, age());
        frames(int(fifthTick - 1 - age()));
        EXPECT_EQ(panel(), "");
        frames(1);
        EXPECT_EQ(panel(), expected);
    }

    /// The nodes whose image name starts with `prefix`.
    static std::vector<const engine::Node*> withTexturePrefix(const std::string& prefix) {
        std::vector<const engine::Node*> out;
        for (const engine::Node* n : nodes())
            if (n->dumpTexture().rfind(prefix, 0) == 0) out.push_back(n);
        return out;
    }
    /// The mark (`prefix`*) of the last blow, at `blow` on a hamster at `from`, rises 50 points
    /// in 1 s, flies to the score in 0.5 s and is gone. Runs on to 1.5 s after the blow.
    void expectFlightToScore(const std::string& prefix, engine::Vec2 from, uint64_t blow) {
        ASSERT_LE(age(), blow + 40);
        frames(int(blow + 40 - age()));
        auto marks = withTexturePrefix(prefix);  // the newest is drawn last
        ASSERT_FALSE(marks.empty());
        EXPECT_NEAR(marks.back()->position().x, from.x, 0.01);
        EXPECT_NEAR(marks.back()->position().y, from.y + 50, 0.01);
        frames(19);
        marks = withTexturePrefix(prefix);
        ASSERT_FALSE(marks.empty());
        // One frame before it arrives: 19 twentieths of the way from the top of its rise.
        const engine::Vec2 top = from + engine::Vec2(0, 50);
        const engine::Vec2 near = top + (game()->scoreLabel()->position() - top) * (19.f / 20);
        EXPECT_NEAR(marks.back()->position().x, near.x, 0.5);
        EXPECT_NEAR(marks.back()->position().y, near.y, 0.5);
        frames(2);
        EXPECT_TRUE(withTexturePrefix(prefix).empty());
    }

    std::string score() const { return game()->scoreLabel()->string(); }
    /// The result panel on the board, "" while there is none.
    static std::string panel() {
        for (const char* p : {"game663_result_success.png", "game663_result_fail.png"})
            if (!withTexture(p).empty()) return p;
        return "";
    }

private:
    uint64_t created_ = 0;
    const engine::Sprite* lastFront_ = nullptr;
};
