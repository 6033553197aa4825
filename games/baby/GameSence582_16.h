#pragma once
// Challenge 16: tap the balloon 30 times within 10 s; it grows 1 % a tap and bursts on the
// 30th, which wins at once.
#include "games/baby/ChallengeScene.h"
#include "games/baby/CountAgainstClockChallenge.h"

class GameSence582_16 : public ChallengeScene<GameSence582_16, CountAgainstClockChallenge> {
public:
    GameSence582_16() : ChallengeScene(16, 100, 30, 30) {}
    const char* className() const override { return "GameSence582_16"; }
    /// Thirty taps.
    Rule rule() const override { return {ruleBalloon(1), ruleText("30")}; }
    engine::Sprite* balloon() const { return balloon_; }

private:
    void addObjects() override;
    void playTouch(engine::Vec2 p) override;
    float playAgainHeight() const override { return 20; }

    engine::Sprite* balloon_ = nullptr;
};
