/*
 * Adds a pop counter and a 300-step countdown to the shared balloon grid, which it fills with
 * colours drawn from 1 to 7.
 */
#pragma once
// Challenge 1: pop all 27 balloons within 30 s.
#include "games/baby/BalloonGridChallenge.h"
#include "games/baby/ChallengeScene.h"

class GameSence582 : public ChallengeScene<GameSence582, BalloonGridChallenge> {
public:
    GameSence582() : ChallengeScene(1, 7) {}
    const char* className() const override { return "GameSence582"; }
    /// All of them pop.
    Rule rule() const override { return {ruleBalloon(1), ruleBalloon(2), ruleBalloon(3), ruleBalloon(5)}; }
    // The count rises per callback, so it can trail the touches that started the pops.
    void actionFinishCallback() override { ++poppedCount_; }

private:
    void tick() override;
    void playTouch(engine::Vec2 p) override;

    int poppedCount_ = 0;
    int remaining_ = 300;
};
