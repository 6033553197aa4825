#pragma once
// Challenge 7: a balloon floats to and fro while a clock counts up; pop it while the clock
// shows 5.0 to 6.5 s.
#include "games/baby/ChallengeScene.h"

class GameSence582_7 : public ChallengeScene<GameSence582_7> {
public:
    GameSence582_7() : ChallengeScene(7) {}
    const char* className() const override { return "GameSence582_7"; }
    /// Pop it at 5.0.
    Rule rule() const override { return {ruleText("5.0")}; }
    engine::Sprite* balloon() const { return balloon_; }

private:
    void addObjects() override;
    void tick() override;
    void playTouch(engine::Vec2 p) override;

    int clock_ = 0;
    engine::Sprite* balloon_ = nullptr;
};
