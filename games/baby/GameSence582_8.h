#pragma once
// Challenge 8: 27 balloons of random colours. Pop every balloon but those of colours 1, 5
// and 6, which must not be touched; judged when the 30 s are up.
#include "games/baby/BalloonGridChallenge.h"
#include "games/baby/ChallengeScene.h"

class GameSence582_8 : public ChallengeScene<GameSence582_8, BalloonGridChallenge> {
public:
    GameSence582_8() : ChallengeScene(8, 7) {}
    const char* className() const override { return "GameSence582_8"; }
    /// Not red, green or pink.
    Rule rule() const override { return {ruleBalloon(1, true), ruleBalloon(5, true), ruleBalloon(6, true)}; }
    /// Colours 1, 5 and 6 must not be touched.
    static bool isForbidden(int colour) { return colour == 1 || colour == 5 || colour == 6; }

private:
    void tick() override;
    void playTouch(engine::Vec2 p) override;

    int remaining_ = 300;
};
