// The frame all baby challenges share, checked on each of the sixteen: the ready prompt, the
// start touch, idle ticks, the way in from its level icon and back to that icon's page of the
// level select, the result panel and the play-again button.
#include <map>
#include <set>

#include "BabyHarness.h"
#include "engine/Audio.h"
#include "engine/Label.h"
#include "games/baby/GameSence582.h"
#include "games/baby/GameSence582_2.h"
#include "games/baby/GameSence582_3.h"
#include "games/baby/GameSence582_4.h"
#include "games/baby/GameSence582_5.h"
#include "games/baby/GameSence582_6.h"
#include "games/baby/GameSence582_7.h"
#include "games/baby/GameSence582_8.h"
#include "games/baby/GameSence582_9.h"
#include "games/baby/GameSence582_10.h"
#include "games/baby/GameSence582_11.h"
#include "games/baby/GameSence582_12.h"
#include "games/baby/GameSence582_13.h"
#include "games/baby/GameSence582_14.h"
#include "games/baby/GameSence582_15.h"
#include "games/baby/GameSence582_16.h"
#include "select/Game582GateSence.h"

using namespace engine;
using babytest::BabyTest;
using babytest::centre;

namespace {

// A row of the table the tests below loop over. `number` picks the challenge's ask sound and rule,
// while `level` is what createScene receives and what decides the page, so the two must not be
// swapped: challenge 12 is level 4.
struct Challenge {
    const char* name;
    int number;
    int level;
    std::unique_ptr<Scene> (*createScene)(int);
    // Points at the class's own static instead of holding a copy, because the value is to be read
    // after the scenes have been created.
    const int* id;
    /// The level-select page the challenge's level is on.
    int page() const { return (level - 1) / 8 + 1; }
};

// Numbers 1 to 8 sit on levels 9 to 16 and numbers 9 to 16 on levels 1 to 8. By page(), level 8
// gives 7 / 8 + 1 = 1 and level 9 gives 8 / 8 + 1 = 2, so both pages are covered.
const Challenge kChallenges[] = {
    {"GameSence582", 1, 9, &GameSence582::createScene, &GameSence582::id},
    {"GameSence582_2", 2, 10, &GameSence582_2::createScene, &GameSence582_2::id},
    {"GameSence582_3", 3, 11, &GameSence582_3::createScene, &GameSence582_3::id},
    {"GameSence582_4", 4, 12, &GameSence582_4::createScene, &GameSence582_4::id},
    {"GameSence582_5", 5, 13, &GameSence582_5::createScene, &GameSence582_5::id},
    {"GameSence582_6", 6, 14, &GameSence582_6::createScene, &GameSence582_6::id},
    {"GameSence582_7", 7, 15, &GameSence582_7::createScene, &GameSence582_7::id},
    {"GameSence582_8", 8, 16, &GameSence582_8::createScene, &GameSence582_8::id},
    {"GameSence582_9", 9, 1, &GameSence582_9::createScene, &GameSence582_9::id},
    {"GameSence582_10", 10, 2, &GameSence582_10::createScene, &GameSence582_10::id},
    {"GameSence582_11", 11, 3, &GameSence582_11::createScene, &GameSence582_11::id},
    {"GameSence582_12", 12, 4, &GameSence582_12::createScene, &GameSence582_12::id},
    {"GameSence582_13", 13, 5, &GameSence582_13::createScene, &GameSence582_13::id},
    {"GameSence582_14", 14, 6, &GameSence582_14::createScene, &GameSence582_14::id},
    {"GameSence582_15", 15, 7, &GameSence582_15::createScene, &GameSence582_15::id},
    {"GameSence582_16", 16, 8, &GameSence582_16::createScene, &GameSence582_16::id},
};

// Takes the challenge's number, not its level: GameSence582_12, opened as level 4, asks with
// game582_ask12.mp3.
std::string askSound(int n) { return "game582_ask" + std::to_string(n) + ".mp3"; }

/// The first balloon the challenge shows (a play touch there would count in every one).
Node* firstBalloon(BabyChallenge* layer) {
    // The prefix match accepts whichever balloon picture a challenge uses, and the first match in
    // child order wins.
    for (const auto& c : layer->children())
        if (c->dumpTexture().rfind("game582_ballon", 0) == 0) return c.get();
    // Null when no direct child has a balloon picture; the caller asserts on it before tapping.
    return nullptr;
}

// Looks through direct children for an exact file name and returns the first match, or null. Nodes
// nested deeper, such as the items of the rule picture, are not found.
const Node* childWithTexture(const BabyChallenge* layer, const std::string& file) {
    for (const auto& c : layer->children())
        if (c->dumpTexture() == file) return c.get();
    return nullptr;
}

}  // namespace

TEST_F(BabyTest, CreationShowsTheFrameAndAsksTheQuestion) {
    // The size has to be set before restart, which hands width and height to the new runtime;
    // SetUp has already built one at 800 x 480. GoogleTest makes a new fixture object for each
    // test, so the change does not reach the others.
    width = 1000;
    height = 600;
    restart(babytest::kSeed);
    // Both factors come to 1.25 here, so a position or scale that ignores the window size shows up
    // as a wrong number. At the default 800 x 480 they would be 1 and hide it.
    const float sx = 1000.f / 800, sy = 600.f / 480;
    for (const Challenge& c : kChallenges) {
        SCOPED_TRACE(c.name);
        // Gives each creation some music to stop. The mark is taken afterwards, so what follows
        // counts only what the challenge itself causes.
        audio().playBackgroundMusic("bgmusic_game582_gate.mp3", true);
        const size_t from = mark();
        // No frame has run when show returns, so the events, positions and scales checked next are
        // those set during creation, before the sway has moved the prompt.
        BabyChallenge* layer = show(c.createScene(c.level));
        ASSERT_TRUE(layer);
        EXPECT_STREQ(layer->className(), c.name);
        EXPECT_EQ(eventsSince(from, "music-stopped").size(), 1u);
        EXPECT_EQ(soundsSince(from), std::vector<std::string>{askSound(c.number)});
        EXPECT_EQ(eventsSince(from, "scene").at(0)["layer"], c.name);

        const Node* bg = childWithTexture(layer, "game582_gamebg.png");
        ASSERT_TRUE(bg);
        EXPECT_EQ(bg->position(), at(50, 50));
        EXPECT_EQ(bg->zOrder(), -1);
        const Sprite* back = layer->backButton();
        EXPECT_EQ(back->dumpTexture(), "btn_fallback4.png");
        EXPECT_EQ(back->position(), at(93, 90));
        EXPECT_EQ(back->zOrder(), 3);
        EXPECT_FLOAT_EQ(back->scaleX(), sx);
        EXPECT_FLOAT_EQ(back->scaleY(), sy);

        // The ready prompt and the later clock are the same label; the start touch empties and
        // moves it.
        const Label* ready = layer->timerLabel();
        EXPECT_EQ(ready->string(), texts().get("game582_areYouReady"));
        EXPECT_FALSE(ready->string().empty());
        EXPECT_EQ(ready->fontName(), "fonts/huawenyuanti.ttf");
        EXPECT_EQ(ready->fontSize(), 64);
        EXPECT_EQ(ready->textColor(), (Color3B{28, 18, 0}));
        EXPECT_EQ(ready->position(), at(50, 70));
        // 0.5 times 1.25 gives 0.625 on both axes.
        EXPECT_FLOAT_EQ(ready->scaleX(), 0.5f * sx);
        EXPECT_FLOAT_EQ(ready->scaleY(), 0.5f * sy);

        // It sways 50 points to the left over 2 s and back, and ticks do nothing meanwhile.
        frames(40);
        // At 40 frames a second, 40 frames are one second, half of the way out: x goes from 500 to
        // 475, then 450 after the second block, and 80 more frames bring it back to 500. The 50
        // points stay 50 although the window is wider.
        EXPECT_FLOAT_EQ(ready->position().x, at(50, 70).x - 25);
        frames(40);
        EXPECT_FLOAT_EQ(ready->position().x, at(50, 70).x - 50);
        frames(80);
        EXPECT_FLOAT_EQ(ready->position().x, at(50, 70).x);
        // 160 frames, and so 40 tick frames, have passed by now; a tick that ran the clock before
        // the start touch would have overwritten the prompt.
        EXPECT_EQ(ready->string(), texts().get("game582_areYouReady"));
        EXPECT_FALSE(layer->isStarted());
        EXPECT_FALSE(layer->isFinished());
        EXPECT_TRUE(withTexture("resultbg.png").empty());
    }
    // Each class keeps its own level.
    for (const Challenge& c : kChallenges) EXPECT_EQ(*c.id, c.level) << c.name;
}

TEST_F(BabyTest, TheEffectSwitchSilencesOnlyThePlayAgainClick) {
    // Set after SetUp, whose restart turns both switches on. A restart further down would undo it.
    GameUtil::isEffectOpen = false;
    // Taken before the challenge opens so that its ask sound heads the list.
    const size_t from = mark();
    auto* layer = open<GameSence582>(9);
    startTouch();
    tap(layer->balloons().sprites()[0]);
    // Called directly, so the test reaches the result panel without depending on the rules of the
    // challenge.
    layer->gameFail();
    tap(layer->playAgainButton());
    // The change of scene lasts 1 s, or 40 frames; 45 let it finish, so the back key goes to the
    // fresh challenge.
    frames(45);
    backKey();
    // The second ask sound directly follows the fail sound: with the switch off, play again
    // neither stops the effects nor clicks. The start touch, the balloon tap and the back key
    // sound as usual.
    EXPECT_EQ(audioSince(from),
              (std::vector<std::string>{"sound:game582_ask1.mp3", "effects-stopped",
                                        "sound:game582_start.mp3", "sound:ef_gamebtn.mp3",
                                        "sound:game582_gamefail.mp3", "sound:game582_ask1.mp3",
                                        "effects-stopped", "sound:ef_btn.mp3"}));
}

TEST_F(BabyTest, TheStartTouchNeverCountsAsAPlayTouchEvenOnABalloon) {
    for (const Challenge& c : kChallenges) {
        SCOPED_TRACE(c.name);
        BabyChallenge* layer = show(c.createScene(c.level));
        Node* balloon = firstBalloon(layer);
        ASSERT_TRUE(balloon);
        // Copied before the touch, so that a change of picture can be told as well as a hidden
        // balloon.
        const std::string image = balloon->dumpTexture();
        // Straight after show this runs no frame: the next two are 1 and 2 after creation, and the
        // first tick comes on the 4th. The touch takes frame 1 and the two frames further down
        // take 2 and 3.
        clearOfTicks();  // see the label before the first tick writes it
        const size_t from = mark();
        tap(balloon);
        EXPECT_TRUE(layer->isStarted());
        // The order matters: stopping the effects after the start sound would cut that off too.
        EXPECT_EQ(audioSince(from),
                  (std::vector<std::string>{"effects-stopped", "sound:game582_start.mp3"}));
        const Label* timer = layer->timerLabel();
        EXPECT_EQ(timer->string(), "");
        EXPECT_EQ(timer->position(), at(4, 90));
        EXPECT_EQ(timer->runningActionCount(), 0u);
        EXPECT_EQ(timer->textColor(), (Color3B{28, 18, 0}));  // until a tick colours it
        // A pop hides its balloon on the frame after the touch, so checking at once would miss
        // one; two frames give it time to show.
        frames(2);
        EXPECT_TRUE(balloon->isVisible());
        EXPECT_EQ(balloon->dumpTexture(), image);
        EXPECT_FALSE(layer->isFinished());
        // A pop adds a sprite with this picture to the challenge, so its absence shows that none
        // was begun.
        EXPECT_TRUE(withTexture("game582_death1.png").empty());
    }
}

TEST_F(BabyTest, BackLandsOnThePageOfTheLevelInEveryState) {
    enum Moment { BeforeStart, Playing, Finished };
    enum Way { BackKey, BackButton };
    for (const Challenge& c : kChallenges)
        for (Moment moment : {BeforeStart, Playing, Finished})
            for (Way way : {BackKey, BackButton}) {
                SCOPED_TRACE(std::string(c.name) + " moment " + std::to_string(moment) +
                             " way " + std::to_string(way));
                // Starting from the wrong page makes the final check mean something: 3 - 2 = 1 and
                // 3 - 1 = 2, so going back has to set the page itself.
                Game582GateSence::curentPageNo = 3 - c.page();  // the other page
                BabyChallenge* layer = show(c.createScene(c.level));
                // In BeforeStart nothing has been touched yet, so the back button has to work as
                // the very first touch as well.
                if (moment != BeforeStart) startTouch();
                if (moment == Finished) {
                    layer->gameFail();
                    frames(1);
                }
                // Taken after the forced failure and its frame, so the fail sound of the Finished
                // case does not count against the check at the end.
                const size_t from = mark();
                if (way == BackKey)
                    backKey();
                else
                    tap(layer->backButton());
                // Effects fall silent before the click, which plays whatever the switch says.
                const auto audio = audioSince(from);
                // Stops the test here if there are too few events, since the next two lines index
                // the list.
                ASSERT_GE(audio.size(), 2u);
                EXPECT_EQ(audio[0], "effects-stopped");
                EXPECT_EQ(audio[1], "sound:ef_btn.mp3");
                const auto scenes = eventsSince(from, "scene");
                ASSERT_EQ(scenes.size(), 1u);
                EXPECT_EQ(scenes[0]["layer"], "Game582GateSence");
                EXPECT_EQ(scenes[0]["transition"], "fade-down");
                EXPECT_EQ(scenes[0]["duration"], 1.0);
                // No ending can come while the transition runs.
                frames(45);
                // Read after 45 frames, 5 more than the 1.0 s transition needs.
                EXPECT_EQ(Game582GateSence::curentPageNo, c.page());
                EXPECT_EQ(eventsSince(from, "music").at(0)["name"], "bgmusic_game582_gate.mp3");
                for (const std::string& s : soundsSince(from)) {
                    EXPECT_NE(s, "game582_gamewin.mp3");
                    EXPECT_NE(s, "game582_gamefail.mp3");
                }
            }
}

TEST_F(BabyTest, BackStopsTheTickBeforeTheTransition) {
    // Challenge 7 fails by itself on its 66th tick; leaving on the 64th must not let it.
    auto* layer = open<GameSence582_7>(15);
    startTouch();
    // Two ticks short of the failure, so the tick that would fail falls 8 frames after this one,
    // well inside the transition.
    runToTick(64);
    backKey();
    // Checked right after the frame of the key press, while the transition is still going on;
    // waiting for its end would not show that the ticks stopped first.
    EXPECT_FALSE(layer->isScheduled("update"));
    // Taken after the key press to leave its click out. The next 44 frames hold 11 tick frames,
    // far beyond the two that were left, so silence proves the failure did not come.
    const size_t from = mark();
    frames(44);
    EXPECT_TRUE(soundsSince(from).empty());
}

TEST_F(BabyTest, TheResultPanelLiesAboveThePlayButUnderTheBackButton) {
    struct Case {
        bool win;
        const char* picture;
        const char* sound;
    };
    for (const Case& c : {Case{true, "game582_gamewin.png", "game582_gamewin.mp3"},
                          Case{false, "game582_gamefail.png", "game582_gamefail.mp3"}}) {
        SCOPED_TRACE(c.picture);
        // Win and fail each get a new runtime with the same seed, so both start from the same
        // layout.
        restart(babytest::kSeed);
        auto* layer = open<GameSence582>(9);
        startTouch();
        const size_t from = mark();
        c.win ? layer->gameWin() : layer->gameFail();
        EXPECT_EQ(soundsSince(from), std::vector<std::string>{c.sound});
        EXPECT_TRUE(layer->isFinished());
        EXPECT_EQ(layer->isWon(), c.win);

        // Panel, picture and button come last, at the default z, in this order.
        const auto& kids = layer->children();
        // Guards the index arithmetic below: the size is unsigned, so taking 4 from a smaller one
        // would wrap round to a huge index.
        ASSERT_GE(kids.size(), 4u);
        // Counted from the end, because the number of play nodes before the panel does not matter:
        // panel, picture, play-again button, then the back button, which its z of 3 keeps last.
        const Node* panel = kids[kids.size() - 4].get();
        const auto* picture = dynamic_cast<const Sprite*>(kids[kids.size() - 3].get());
        const auto* button = dynamic_cast<const Sprite*>(kids[kids.size() - 2].get());
        EXPECT_EQ(kids.back().get(), layer->backButton());  // z 3 draws after everything
        EXPECT_EQ(panel->dumpTexture(), "resultbg.png");
        EXPECT_EQ(panel->position(), at(50, 50));
        EXPECT_EQ(panel->zOrder(), 0);
        ASSERT_TRUE(picture && button);
        EXPECT_EQ(picture->dumpTexture(), c.picture);
        EXPECT_EQ(picture->position(), at(50, 62));
        EXPECT_FLOAT_EQ(picture->scaleX(), 0.6f);
        EXPECT_EQ(button, layer->playAgainButton());
        EXPECT_EQ(button->dumpTexture(), "game582_playagain.png");
        EXPECT_EQ(button->position(), at(50, 30));
        EXPECT_FLOAT_EQ(button->scaleX(), 0.8f);

        // Ticks and play touches do nothing any more.
        const std::string label = timerText();
        const size_t after = mark();
        // A balloon whose centre lies under the button is left out of the taps below, as a touch
        // there would press play again, open a new scene and make a sound.
        const Rect again = layer->playAgainButton()->boundingBox();
        for (const auto* balloon : layer->balloons())
            if (!again.contains(centre(balloon))) tap(balloon);
        // Ten tick frames go by, so a clock still running would have changed the label.
        frames(40);
        EXPECT_EQ(running(), layer);
        EXPECT_EQ(timerText(), label);
        EXPECT_TRUE(soundsSince(after).empty());
        for (const auto* balloon : layer->balloons()) EXPECT_TRUE(balloon->isVisible());
    }
}

TEST_F(BabyTest, PlayAgainOpensAFreshLayerOfTheSameClassAndOnlyItsClickFollowsTheSwitch) {
    for (const Challenge& c : kChallenges)
        for (bool effects : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (effects ? " effects on" : " effects off"));
            restart(babytest::kSeed);
            // Must follow restart, which turns the switch on again.
            GameUtil::isEffectOpen = effects;
            BabyChallenge* layer = show(c.createScene(c.level));
            startTouch();
            frames(40);
            layer->gameFail();
            frames(1);
            const size_t from = mark();
            tap(layer->playAgainButton());
            // Stopping the effects hangs on the switch together with the click, so with it off the
            // ask sound of the fresh challenge is the one audio event left.
            const auto expected =
                effects ? std::vector<std::string>{"effects-stopped", "sound:ef_btn.mp3",
                                                   "sound:" + askSound(c.number)}
                        : std::vector<std::string>{"sound:" + askSound(c.number)};
            EXPECT_EQ(audioSince(from), expected);
            const auto scenes = eventsSince(from, "scene");
            ASSERT_EQ(scenes.size(), 1u);
            EXPECT_EQ(scenes[0]["layer"], c.name);
            EXPECT_EQ(scenes[0]["transition"], "fade-tr");
            EXPECT_EQ(scenes[0]["duration"], 1.0);
            frames(45);
            BabyChallenge* fresh = running();
            ASSERT_TRUE(fresh);
            // From here the old layer's address is compared but not read, since the layer may be
            // gone once the transition is over.
            EXPECT_NE(fresh, layer);
            EXPECT_STREQ(fresh->className(), c.name);
            EXPECT_FALSE(fresh->isStarted());
            EXPECT_FALSE(fresh->isFinished());
            // The button belongs to the result panel, so a layer that has not finished has none.
            EXPECT_FALSE(fresh->playAgainButton());
            EXPECT_EQ(fresh->timerLabel()->string(), texts().get("game582_areYouReady"));
            // The level is kept: back still leads to its page.
            backKey();
            frames(45);
            EXPECT_EQ(Game582GateSence::curentPageNo, c.page());
        }
}

TEST_F(BabyTest, APopShowsTheSixFrameAnimationAndHidesTheBalloonOnTheNextFrame) {
    auto* layer = open<GameSence582>(9);
    startTouch();
    // Keeps ticks out of the frame of the touch and the one after it, where the balloon is hidden.
    clearOfTicks();
    Sprite* balloon = layer->balloons().sprites()[4];
    tap(balloon);
    const auto booms = withTexture("game582_death1.png");
    ASSERT_EQ(booms.size(), 1u);
    // The animation sprite removes itself at its end, after which this pointer must not be
    // followed.
    const Node* boom = booms[0];
    EXPECT_EQ(boom->position(), balloon->position());
    EXPECT_FLOAT_EQ(boom->scaleX(), 1);
    EXPECT_TRUE(balloon->isVisible());  // the hide is taken on the next frame
    frames(1);
    EXPECT_FALSE(balloon->isVisible());
    EXPECT_EQ(balloon->parent(), layer);  // it stays in the tree
    // Tells by address alone whether the sprite is still a child, without reading it. The loop
    // asks this before each look at the picture.
    auto present = [&] {
        for (const auto& c : layer->children())
            if (c.get() == boom) return true;
        return false;
    };
    std::vector<std::string> shown;
    // Starts at 1 for the frame already run above to hide the balloon.
    int sinceTap = 1;
    // The limit of 60 ends the loop even if the sprite is never removed; the count then fails the
    // check below.
    for (; present() && sinceTap < 60; ++sinceTap) {
        const std::string t = boom->dumpTexture();
        // Notes a picture when it changes, so one shown for several frames is listed once.
        if (shown.empty() || shown.back() != t) shown.push_back(t);
        frames(1);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"game582_death1.png", "game582_death2.png",
                                               "game582_death3.png", "game582_death4.png",
                                               "game582_death5.png", "game582_death6.png"}));
    // 0.6 s at 40 frames a second are 24 frames.
    EXPECT_EQ(sinceTap, 24);  // removed as the 0.6 s animation, begun after the tap, ends
}

TEST_F(BabyTest, EachLevelIconOpensItsChallengeAndBackReturnsToItsPage) {
    for (const Challenge& c : kChallenges) {
        SCOPED_TRACE(c.name);
        restart(babytest::kSeed);
        // This test bypasses show, so the harness does not learn when the challenge was created;
        // its tick helpers cannot be used here.
        director().runWithScene(Game582GateSence::createScene(c.page(), true));
        frames(1);
        const Sprite* icon = nullptr;
        // The select layer is the scene's first child. An icon is known by its tag, the level,
        // together with the picture's prefix, so another node that happens to carry the same tag
        // is not taken.
        for (const auto& child : director().runningScene()->children().front()->children())
            if (child->tag() == c.level && child->dumpTexture().rfind("game582_gate", 0) == 0)
                icon = static_cast<const Sprite*>(child.get());
        ASSERT_TRUE(icon);
        const size_t from = mark();
        tap(icon);
        const auto scenes = eventsSince(from, "scene");
        ASSERT_EQ(scenes.size(), 1u);
        EXPECT_EQ(scenes[0]["layer"], c.name);
        EXPECT_EQ(scenes[0]["transition"], "split-cols");
        frames(45);
        // Null if the running scene holds no challenge layer, as on the level select.
        BabyChallenge* layer = running();
        ASSERT_TRUE(layer);
        EXPECT_STREQ(layer->className(), c.name);
        backKey();
        frames(45);
        EXPECT_EQ(Game582GateSence::curentPageNo, c.page());
    }
}

// A child with the sound off still sees each challenge's rule on the ready screen: the
// colours or numbers that count, struck out where they must not be touched; the start touch
// takes it away.
TEST_F(BabyTest, TheReadyScreenShowsEachChallengesRuleUntilTheStartTouch) {
    // Keyed by the challenge's number. Each entry lists the rule's items in child order, parted by
    // spaces: an item's text if it has one, otherwise its shortened picture name.
    const std::map<int, std::string> shown = {
        {1, "rule1 rule2 rule3 rule5"}, {2, "rule1"}, {3, "rule3 3"}, {4, "rule1 5 rule2 5"},
        {5, "rule5"}, {6, "rule2 rule2 rule2"}, {7, "5.0"},
        {8, "rule1 rule_not rule5 rule_not rule6 rule_not"}, {9, "Blue rule2"}, {10, "rule3 rule3"},
        {11, "1 rule1 2 rule2"}, {12, "1 2 3"}, {13, "3 2 1"}, {14, "Green rule5"},
        {15, "rule5 rule_yes rule1 rule_no"}, {16, "rule1 30"}};
    for (const Challenge& c : kChallenges) {
        SCOPED_TRACE(c.name);
        restart(babytest::kSeed);
        BabyChallenge* layer = show(c.createScene(c.level));
        frames(1);
        const Node* rule = layer->rulePicture();
        ASSERT_TRUE(rule);
        std::string seen;
        for (const auto& item : rule->children()) {
            std::string what = item->dumpText();
            // Cuts the 8 characters of "game582_" in front and the 4 of ".png" behind.
            // "game582_rule1.png" has 17, so 17 - 12 = 5 are kept from position 8: "rule1".
            if (what.empty()) what = item->dumpTexture().substr(8, item->dumpTexture().size() - 12);
            seen += (seen.empty() ? "" : " ") + what;
        }
        EXPECT_EQ(seen, shown.at(c.number));
        // Between the ready prompt and the top, clear of the back button.
        const Rect back = layer->backButton()->sceneBoundingBox();
        // The items are children of the rule node, not of the layer, so scene coordinates are
        // needed to compare them with the label and the button.
        for (const auto& item : rule->children()) {
            const Rect b = item->sceneBoundingBox();
            EXPECT_GT(b.minY(), layer->timerLabel()->sceneBoundingBox().maxY());
            EXPECT_LE(b.maxY(), at(0, 100).y);
            // An item may lie wholly to the left of the button, above it or below it; one reaching
            // into its box on both axes fails.
            EXPECT_TRUE(b.maxX() < back.minX() || b.minY() > back.maxY() || b.maxY() < back.minY());
        }
        startTouch();
        EXPECT_FALSE(layer->rulePicture());
        // Also catches a rule picture placed directly on the layer, which a null rulePicture would
        // not reveal.
        for (const auto& child : layer->children())
            EXPECT_NE(child->dumpTexture().rfind("game582_rule", 0), 0u) << child->dumpTexture();
    }
}

// The result's picture and play-again button stand clear: no colour word of the play stays
// drawn on them (a dark word is not dimmed by the overlay).
TEST_F(BabyTest, NoColourWordStandsOnTheResult) {
    // Holds copies of the six words, so the restarts in the loop do not affect them.
    std::set<std::string> words;
    for (int n = 1; n <= 6; ++n) words.insert(texts().get("game582_color" + std::to_string(n)));
    for (const Challenge& c : kChallenges) {
        SCOPED_TRACE(c.name);
        restart(babytest::kSeed);
        BabyChallenge* layer = show(c.createScene(c.level));
        frames(1);
        startTouch();
        // Twelve frames hold three ticks, so the play is under way when the failure is forced.
        frames(12);
        layer->gameFail();
        frames(1);
        // This box and those of the picture and the labels can be compared directly, as all of
        // them are children of the same layer.
        const Rect button = layer->playAgainButton()->boundingBox();
        const Rect picture = childWithTexture(layer, "game582_gamefail.png")->boundingBox();
        // Boxes that merely share an edge count as meeting: with one ending at x = 100 and the
        // other starting there, 100 <= 100 holds.
        auto meets = [](const Rect& a, const Rect& b) {
            return a.minX() <= b.maxX() && b.minX() <= a.maxX() && a.minY() <= b.maxY() && b.minY() <= a.maxY();
        };
        for (const auto& child : layer->children()) {
            const auto* label = dynamic_cast<const Label*>(child.get());
            // Hidden labels pass, and a label is examined when its whole text is one of the words;
            // the clock and number labels are skipped.
            if (!label || !label->isVisible() || !words.count(label->string())) continue;
            EXPECT_FALSE(meets(label->boundingBox(), button)) << label->string();
            EXPECT_FALSE(meets(label->boundingBox(), picture)) << label->string();
        }
    }
}
