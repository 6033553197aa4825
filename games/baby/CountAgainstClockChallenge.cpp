/*
 * Each tick first runs countdown() with the verdict to give when time is out, then offers the tick
 * to the subclass.
 */
#include "games/baby/CountAgainstClockChallenge.h"

#include "games/baby/ChallengeTexts.h"

void CountAgainstClockChallenge::tick() {
    countdown(timeLeft_, redBelow_, Verdict::Open,
              score_ >= required_ ? Verdict::Win : Verdict::Fail);
    // countdown() can end the game, and onTimeLeft() must not run after that.
    if (!isFinished()) onTimeLeft();
}

std::string CountAgainstClockChallenge::progress() const { return progressText(score_, required_); }
