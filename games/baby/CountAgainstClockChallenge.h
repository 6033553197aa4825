#pragma once
// Challenges 14, 15 and 16: good touches are counted against a countdown; when it has run out
// the count is judged against the required number.
#include <string>

#include "games/baby/BabyChallenge.h"

class CountAgainstClockChallenge : public BabyChallenge {
public:
    int timeLeft() const { return timeLeft_; }
    int score() const { return score_; }
    int requiredScore() const { return required_; }

protected:
    /// A countdown from `timeLeft` ticks, red below `redBelow`; `required` good touches win.
    CountAgainstClockChallenge(int challenge, int timeLeft, int required, int redBelow)
        : BabyChallenge(challenge), timeLeft_(timeLeft), required_(required), redBelow_(redBelow) {}

    /// The verdict comes on the tick after the label showed 0.0.
    void tick() override;
    /// A tick with time still left, after the countdown lowered it.
    virtual void onTimeLeft() {}
    /// "(score/required)".
    std::string progress() const;

    int timeLeft_;  ///< tenths of a second
    int score_ = 0;
    int required_;

private:
    int redBelow_;
};
