#pragma once
// Challenge 6: 27 balloons of two colours; a touch turns one to the other colour. When the
// 15 s are up all must show the same colour.
#include "games/baby/BalloonGridChallenge.h"
#include "games/baby/ChallengeScene.h"

class GameSence582_6 : public ChallengeScene<GameSence582_6, BalloonGridChallenge> {
public:
    GameSence582_6() : ChallengeScene(6, 2) {}
    const char* className() const override { return "GameSence582_6"; }
    /// All one colour.
    Rule rule() const override { return {ruleBalloon(2), ruleBalloon(2), ruleBalloon(2)}; }

private:
    void tick() override;
    void playTouch(engine::Vec2 p) override;

    int remaining_ = 150;
};
