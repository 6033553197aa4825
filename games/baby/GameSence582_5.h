#pragma once
// Challenge 5: three balloons change colour at random every 0.5 s; pop each one while it
// shows colour 5. Touching another colour fails. No clock.
#include <array>

#include "games/baby/ChallengeScene.h"

class GameSence582_5 : public ChallengeScene<GameSence582_5> {
public:
    GameSence582_5() : ChallengeScene(5) {}
    const char* className() const override { return "GameSence582_5"; }
    /// Pop the green ones.
    Rule rule() const override { return {ruleBalloon(5)}; }
    void actionFinishCallback() override { ++poppedCount_; }
    const std::array<engine::Sprite*, 3>& balloons() const { return balloons_; }

private:
    void addObjects() override;
    void tick() override;
    void playTouch(engine::Vec2 p) override;

    int tickCount_ = 0;
    int poppedCount_ = 0;
    std::array<engine::Sprite*, 3> balloons_{};
};
