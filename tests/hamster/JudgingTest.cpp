// Hitting hamsters: target hits score, a decoy fails the level, reaching the target passes
// it and unlocks the next one; hamsters still up after the end are judged the same way.
#include <optional>

#include "HamsterFixture.h"
#include "app/Keys.h"
#include "engine/Settings.h"

using namespace engine;

namespace {

constexpr const char* kSuccess = "game663_result_success.png";
constexpr const char* kFail = "game663_result_fail.png";

}  // namespace

TEST_F(HamsterTest, HittingADecoyFailsTheLevelAtOnce) {
    play(2, 3);
    const Sprite* decoy = waitFor(1);
    ASSERT_TRUE(decoy);
    const Vec2 where = decoy->position();
    const size_t from = mark();
    const uint64_t blow = age() + 1;
    tap(decoy);
    // It ducks 0.06 s after the blow; nothing is cleaned up after the end, so it stays.
    frames(1);
    EXPECT_TRUE(decoy->isVisible());
    frames(1);
    EXPECT_FALSE(decoy->isVisible());

    EXPECT_EQ(soundsSince(from), std::vector<std::string>{"game663_game_fail.mp3"});
    EXPECT_EQ(score(), "0 / 15");
    ASSERT_EQ(withTexture("game663_chuizi_anim2.png").size() +
                  withTexture("game663_chuizi_anim1.png").size(),
              1u);
    // The wrong mark rises from the hamster towards the score.
    const auto marks = withTexture("game663_wrong.png");
    ASSERT_EQ(marks.size(), 1u);
    EXPECT_FLOAT_EQ(marks[0]->position().x, where.x);
    EXPECT_GT(marks[0]->position().y, where.y);

    expectPanelAfterFiveTicks(blow, kFail);
    EXPECT_TRUE(firstWithTexture("game663_main.png"));
    EXPECT_TRUE(firstWithTexture("game663_retry.png"));
    EXPECT_FALSE(firstWithTexture("game663_start.png"));
    EXPECT_EQ(firstWithTexture("game663_main.png")->position(), at(35, 30));
    EXPECT_EQ(firstWithTexture("game663_retry.png")->position(), at(50, 30));

    expectFlightToScore("game663_wrong", where, blow);
    EXPECT_TRUE(withTexturePrefix("game663_chuizi").empty());  // the hammer is gone too

    // Nothing pops after the end, and nothing was stored.
    EXPECT_TRUE(watch(10 * 40).empty());
    EXPECT_TRUE(eventsOf("setting", from).empty());
    EXPECT_EQ(settings().getInt(prefs::finishGateIdGame663, 0), 0);
    EXPECT_TRUE(eventsOf("missing-asset").empty());
}

TEST_F(HamsterTest, ReachingTheTargetPassesTheLevel) {
    struct Case {
        int level;
        std::optional<int> stored;  // before playing; none: never written
        int after;                  // stored afterwards
        bool written;
        bool next;
    };
    const Case cases[] = {
        {1, std::nullopt, 1, true, true},  // the first level of a fresh install
        {9, 8, 9, true, false},            // the last level has no next
        {3, 5, 5, false, true},            // replaying a passed level stores nothing new
        {4, 4, 4, false, true},
        {1, -3, 1, true, true},            // out-of-range progress reads as nothing passed
        {2, 1000, 1000, false, true},      // ... or as everything passed
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        if (c.stored) settings().setInt(prefs::finishGateIdGame663, *c.stored);
        else settings().remove(prefs::finishGateIdGame663);
        const size_t from = mark();
        play(c.level, 17);
        const int target = 5 * (c.level + 1);

        size_t before = mark();
        hitEach(c.level, target - 1);
        auto sounds = soundsSince(before);
        std::erase(sounds, "game663_" + std::to_string(c.level) + ".mp3");  // the level's prompt
        EXPECT_EQ(sounds, std::vector<std::string>(size_t(target - 1), "game663_right.mp3"));
        EXPECT_EQ(score(), std::to_string(target - 1) + " / " + std::to_string(target));

        before = mark();
        const Sprite* last = waitFor(c.level);
        ASSERT_TRUE(last);
        const Vec2 where = last->position();
        const uint64_t blow = hit(last);
        EXPECT_EQ(soundsSince(before), std::vector<std::string>{"game663_game_success.mp3"});
        EXPECT_EQ(score(), std::to_string(target) + " / " + std::to_string(target));
        EXPECT_EQ(withTexture("game663_wrong.png").size(), 0u);

        const auto written = eventsOf("setting", from);
        if (c.written) {
            ASSERT_EQ(written.size(), 1u);
            EXPECT_EQ(written[0]["key"], "finishGateId_game663");
            EXPECT_EQ(written[0]["value"], c.level);
        } else {
            EXPECT_TRUE(written.empty());
        }
        EXPECT_EQ(settings().getInt(prefs::finishGateIdGame663, 0), c.after);

        expectPanelAfterFiveTicks(blow, kSuccess);
        // The last reward, still on its way to the score, is seen whole over the panel.
        const auto marks = withTexturePrefix("game663_cool");
        ASSERT_FALSE(marks.empty());
        EXPECT_GT(marks.back()->zOrder(), firstWithTexture(kSuccess)->zOrder());
        EXPECT_TRUE(firstWithTexture("game663_main.png"));
        EXPECT_TRUE(firstWithTexture("game663_retry.png"));
        const Node* next = firstWithTexture("game663_start.png");
        EXPECT_EQ(bool(next), c.next);
        if (next) {
            EXPECT_EQ(next->position(), at(65, 30));
        }
        expectFlightToScore("game663_cool", where, blow);
    }
}

// The level ends with the tenth hit or a decoy, but hamsters that are still up can be hit:
// the panel shows how things stand five ticks after the end, later hits only move the score.
TEST_F(HamsterTest, JudgingGoesOnAfterTheEnd) {
    struct Case {
        const char* name;
        int first, second;  // kinds hit after nine target hits
        int gap;            // frames between the two blows
        const char* panel;
        const char* score;
        const char* secondSound;
    };
    const Case cases[] = {
        {"a decoy after the success fails", 1, 2, 0, kFail, "10 / 10", "game663_game_fail.mp3"},
        {"the target after a decoy passes", 2, 1, 0, kSuccess, "10 / 10",
         "game663_game_success.mp3"},
        {"a hit after the panel only scores", 1, 1, 30, kSuccess, "11 / 10",
         "game663_right.mp3"},
        {"a decoy after the panel changes nothing", 1, 2, 30, kSuccess, "10 / 10",
         "game663_game_fail.mp3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        settings().remove(prefs::finishGateIdGame663);
        play(1, 21);
        hitEach(1, 9);
        // Wait for a hamster of the second kind to pop while one of the first kind is still up.
        const Sprite* older = nullptr;
        const Sprite* newer = nullptr;
        for (int i = 0; i < 8000 && !newer; ++i) {
            const Sprite* popped = step();
            if (!popped || popped->tag() != c.second) continue;
            for (const Sprite* h : up(c.first))
                if (h != popped) older = h;
            if (older) newer = popped;
        }
        ASSERT_TRUE(newer) << "the two kinds were never up together";

        const uint64_t end = hit(older);
        frames(c.gap);
        const size_t before = mark();
        hit(newer);
        EXPECT_EQ(soundsSince(before), std::vector<std::string>{c.secondSound});
        EXPECT_EQ(score(), c.score);
        if (c.gap == 0) expectPanelAfterFiveTicks(end, c.panel);
        frames(40);
        EXPECT_EQ(panel(), c.panel);
        EXPECT_EQ(withTexture(kSuccess).size() + withTexture(kFail).size(), 1u);
        // The pass was stored the moment the target was reached, whatever came after.
        EXPECT_EQ(settings().getInt(prefs::finishGateIdGame663, 0), 1);
    }
}
