// A whole run, as a child who always knows the answer would play it: 300 levels from the
// new-game button to the finish, losing a few on purpose.
#include <set>

#include "QuizFixture.h"
#include "select/Game516GateSence.h"
#include "engine/Settings.h"

using namespace engine;

TEST_F(QuizTest, AWholeRunOfThreeHundredLevelsEndsAtTheFinish) {
    settings().setInt(prefs::userMaxScoreGame516, 1);  // played before: no tip
    start(Game516GateSence::createScene(1, true));
    tap(layer<Game516GateSence>()->icons()[0]);
    settle();

    std::set<int> asked;
    int lives = 5;
    for (int level = 1; level <= 300; ++level) {
        SCOPED_TRACE(level);
        ASSERT_TRUE(quiz());
        ASSERT_EQ(GameSence516::id, level);
        ASSERT_EQ(livesText(), std::to_string(lives));
        asked.insert(shownQuestion());
        const bool bonus = isBonusLevel();
        const bool lose = level % 50 == 0;
        if (lose)
            cut(rightWire());
        else
            cutWrongWires();
        ASSERT_TRUE(waitForResult());
        if (level == 300) break;
        lives += lose ? -1 : bonus ? 1 : 0;
        ASSERT_EQ(storedRun().lives, lives);
        ASSERT_EQ(storedRun().finished, level);
        ASSERT_EQ(storedRun().best, std::max(1, level));
        tap(resultButton());
        settle();
    }
    EXPECT_EQ(asked.size(), 300u);
    EXPECT_FALSE(asked.count(0));
    EXPECT_TRUE(firstWithTexture("game516_resultbg_finish.png"));
    EXPECT_EQ(storedRun(), (Run{5, 0, 300}));

    tap(resultButton());
    settle();
    EXPECT_EQ(director().runningLayerName(), "Game516GateSence");
    EXPECT_EQ(layer<Game516GateSence>()->finish(), 0);
    EXPECT_TRUE(eventsOf("missing-asset").empty());
}
