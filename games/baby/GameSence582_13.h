#pragma once
// Challenge 13: eight balloons of one colour with distinct numbers; pop them largest first
// within 15 s.
#include "games/baby/ChallengeScene.h"
#include "games/baby/NumberOrderChallenge.h"

class GameSence582_13 : public ChallengeScene<GameSence582_13, NumberOrderChallenge> {
public:
    GameSence582_13();
    const char* className() const override { return "GameSence582_13"; }
    /// Biggest number first.
    Rule rule() const override { return {ruleText("3"), ruleText("2"), ruleText("1")}; }
    /// False as soon as a balloon not yet popped carries a number larger than n.
    bool isCurrentMaxSprite(int n) const;

private:
    bool isNextInOrder(int n) const override { return isCurrentMaxSprite(n); }
};
