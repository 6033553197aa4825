/*
 * Sets the pace of a quiz run and keeps its progress in the settings. A caller reads the lives and
 * best result with storedLives and storedBest, settles a decided level with outcomeOf, then hands
 * that outcome to saveResult, which writes the new state. No state is held here between calls, so
 * lives and best travel as arguments.
 */
#include "games/quiz/QuizRun.h"

#include <climits>
#include <iterator>

#include "app/InRange.h"
#include "app/Keys.h"
#include "engine/Runtime.h"
#include "engine/Settings.h"

using engine::settings;

namespace quiz {

// The first row whose lastLevel reaches the level wins, so the rows must stay in ascending order:
// level 31 passes 10, 20 and 30 and stops at {50, 45}, giving 45 s.
int calBelowTime(int level) {
    struct Row {
        int lastLevel, seconds;
    };
    static constexpr Row kRows[] = {{10, 60},  {20, 55},  {30, 50},  {50, 45},  {75, 40},
                                    {100, 35}, {150, 30}, {200, 25}, {250, 20}, {300, 15}};
    for (const Row& row : kRows)
        if (level <= row.lastLevel) return row.seconds;
    // Levels above 300 match no row and keep the last row's 15 s.
    return kRows[std::size(kRows) - 1].seconds;
}

int storedLives() {
    return storedInRange(prefs::userLifeGame516, kStartLives, 0, INT_MAX, "GameSence516");
}

int storedBest() {
    return storedInRange(prefs::userMaxScoreGame516, 0, 0, kLastLevel, "GameSence516");
}

void startNewRun() {
    settings().setInt(prefs::userLifeGame516, kStartLives);
    settings().setInt(prefs::finishGateIdGame516, 0);
}

Outcome outcomeOf(int level, bool won, int lives) {
    if (level == kLastLevel) return Outcome::Finish;
    if (won) return Outcome::Success;
    return lives <= 0 ? Outcome::Over : Outcome::Fail;
}

int saveResult(Outcome outcome, int level, int lives, int best) {
    const bool runEnds = outcome == Outcome::Finish || outcome == Outcome::Over;
    // With best 40, replaying level 12 leaves 40, while level 41 raises it to 41.
    const int newBest = outcome == Outcome::Finish ? kLastLevel : level > best ? level : best;
    // Stored together: a kill between them would leave the lives of one level with another.
    settings().batch([&] {
        settings().setInt(prefs::userLifeGame516, runEnds ? kStartLives : lives);
        settings().setInt(prefs::finishGateIdGame516, runEnds ? 0 : level);
        if (outcome == Outcome::Finish || newBest != best)
            settings().setInt(prefs::userMaxScoreGame516, newBest);
    });
    return newBest;
}

}  // namespace quiz
