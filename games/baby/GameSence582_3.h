#pragma once
// Challenge 3: tap each of three balloons three times, within 6 s; at 0 a balloon pops.
#include <array>

#include "games/baby/ChallengeScene.h"
#include "games/baby/TapBalloon.h"

class GameSence582_3 : public ChallengeScene<GameSence582_3> {
public:
    GameSence582_3() : ChallengeScene(3) {}
    const char* className() const override { return "GameSence582_3"; }
    /// Three taps each.
    Rule rule() const override { return {ruleBalloon(3), ruleText("3")}; }
    const std::array<TapBalloon, 3>& records() const { return records_; }

private:
    void addObjects() override;
    void tick() override;
    void playTouch(engine::Vec2 p) override;

    int remaining_ = 60;
    std::array<TapBalloon, 3> records_;
};
