#pragma once
// Challenge 4: exactly five taps on the red-numbered and on the blue-numbered balloon within
// 6 s; a sixth tap on either fails.
#include "games/baby/ChallengeScene.h"
#include "games/baby/TapBalloon.h"

class GameSence582_4 : public ChallengeScene<GameSence582_4> {
public:
    GameSence582_4() : ChallengeScene(4) {}
    const char* className() const override { return "GameSence582_4"; }
    /// Five taps on each.
    Rule rule() const override { return {ruleBalloon(1), ruleText("5"), ruleBalloon(2), ruleText("5")}; }
    const TapBalloon& red() const { return red_; }
    const TapBalloon& blue() const { return blue_; }

private:
    void addObjects() override;
    void tick() override;
    void playTouch(engine::Vec2 p) override;

    int remaining_ = 60;
    TapBalloon red_;
    TapBalloon blue_;
};
