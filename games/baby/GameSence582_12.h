#pragma once
// Challenge 12: seven balloons of seven colours with distinct numbers; pop them smallest
// first within 15 s.
#include "games/baby/ChallengeScene.h"
#include "games/baby/NumberOrderChallenge.h"

class GameSence582_12 : public ChallengeScene<GameSence582_12, NumberOrderChallenge> {
public:
    GameSence582_12();
    const char* className() const override { return "GameSence582_12"; }
    /// Smallest number first.
    Rule rule() const override { return {ruleText("1"), ruleText("2"), ruleText("3")}; }
    /// False as soon as a balloon not yet popped carries a number smaller than n.
    bool isCurrentMinSprite(int n) const;

private:
    bool isNextInOrder(int n) const override { return isCurrentMinSprite(n); }
};
