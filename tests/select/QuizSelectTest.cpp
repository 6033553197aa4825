// The quiz level select: new game and continue.
#include "SelectFixture.h"
#include "app/Keys.h"
#include "select/Game516GateSence.h"
#include "engine/Settings.h"

using namespace engine;

using Start = Game516GateSence::QuizStart;

// Button 1 ignores the stored level and gives {1, true}. Button 2 goes one past it with the flag
// false, so 150 gives 151, and stops at 300, so both 299 and 300 give 300. With nothing stored, or
// 0 or less, it behaves like button 1.
TEST_F(SelectTest, QuizButtonsStartANewRunOrContinueAfterTheStoredLevel) {
    struct Case {
        bool written;
        int stored;
        Start newGame, resume;
    };
    const Case cases[] = {
        {false, 0, {1, true}, {1, true}},
        {true, 0, {1, true}, {1, true}},
        {true, 1, {1, true}, {2, false}},
        {true, 150, {1, true}, {151, false}},
        {true, 299, {1, true}, {300, false}},
        {true, 300, {1, true}, {300, false}},
        // Out of range: below 0 is no stored run, above 300 is the last level.
        {true, -3, {1, true}, {1, true}},
        {true, 1000, {1, true}, {300, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        // An absent key and a stored 0 are separate rows. Removing the key keeps the first of them
        // independent of whatever was stored before.
        if (c.written) settings().setInt(prefs::finishGateIdGame516, c.stored);
        else settings().remove(prefs::finishGateIdGame516);
        start(Game516GateSence::createScene(1, true));
        auto* l = layer<Game516GateSence>();
        ASSERT_TRUE(l);
        EXPECT_EQ(Game516GateSence::startOf(1, l->finish()), c.newGame);
        EXPECT_EQ(Game516GateSence::startOf(2, l->finish()), c.resume);
        // Reading never rewrites the run.
        if (c.written) {
            // The values -3 and 1000 must read back unchanged: limiting the range affects what
            // startOf returns, not the setting.
            EXPECT_EQ(settings().getInt(prefs::finishGateIdGame516, 0), c.stored);
        }
    }
}

TEST_F(SelectTest, QuizShowsTwoPulsingButtonsAndIgnoresSwipes) {
    start(Game516GateSence::createScene(1, true));
    auto* l = layer<Game516GateSence>();
    ASSERT_TRUE(l);
    ASSERT_EQ(l->icons().size(), 2u);
    EXPECT_EQ(l->icons()[0]->dumpTexture(), "game516_gate_btn1.png");
    EXPECT_EQ(l->icons()[1]->dumpTexture(), "game516_gate_btn2.png");
    EXPECT_EQ(l->icons()[0]->position(), at(28, 58));
    EXPECT_EQ(l->icons()[1]->position(), at(71, 58));
    for (const Sprite* icon : l->icons()) EXPECT_GT(icon->runningActionCount(), 0u);
    EXPECT_TRUE(labelTexts().empty());

    for (bool right : {true, false}) {
        const size_t from = mark();
        // Each drag covers 40 percent of the width, 320 of 800 pixels, at a height away from the
        // button centres at 58 percent, so it is a long swipe and not a tap on a button.
        drag(at(right ? 30 : 70, 90), at(right ? 70 : 30, 90));
        EXPECT_TRUE(soundsSince(from).empty());
        EXPECT_TRUE(eventsOf("scene", from).empty());
    }
}

TEST_F(SelectTest, QuizContinueOpensTheComputedLevel) {
    settings().setInt(prefs::finishGateIdGame516, 299);
    start(Game516GateSence::createScene(1, true));
    const size_t from = mark();
    tap(layer<Game516GateSence>()->icons()[1]);
    // When quizScene() is false, the helper expects the tap to cause neither a sound nor a scene
    // change.
    expectPlayScene(from, Game516GateSence::quizScene(), "GameSence516");
}
