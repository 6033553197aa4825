#pragma once
// Challenge 10: two balloons take random colours every 0.5 s. Touch one while both show the
// same colour; touching one while they differ fails. No clock.
#include "games/baby/ChallengeScene.h"

class GameSence582_10 : public ChallengeScene<GameSence582_10> {
public:
    GameSence582_10() : ChallengeScene(10) {}
    const char* className() const override { return "GameSence582_10"; }
    /// Both the same.
    Rule rule() const override { return {ruleBalloon(3), ruleBalloon(3)}; }
    /// Each balloon's tag is its colour (1 to 7).
    engine::Sprite* leftBalloon() const { return left_; }
    engine::Sprite* rightBalloon() const { return right_; }

private:
    void addObjects() override;
    void tick() override;
    void playTouch(engine::Vec2 p) override;

    int tickCount_ = 0;
    engine::Sprite* left_ = nullptr;
    engine::Sprite* right_ = nullptr;
};
