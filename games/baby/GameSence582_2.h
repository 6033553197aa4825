#pragma once
// Challenge 2: one balloon changes colour after a random 3.0 to 6.0 s; pop it within 1.4 s of
// the change. Touching it before the change fails.
#include "games/baby/BalloonList.h"
#include "games/baby/ChallengeScene.h"

class GameSence582_2 : public ChallengeScene<GameSence582_2> {
public:
    GameSence582_2() : ChallengeScene(2) {}
    const char* className() const override { return "GameSence582_2"; }
    /// Pop it once it is red.
    Rule rule() const override { return {ruleBalloon(1)}; }
    /// The balloon of `slot` (1: (50, 40), else (0, 0)), factor 0.8, tagged.
    void addObjSprite(const char* image, int slot, int tag);
    const BalloonList& balloons() const { return balloons_; }
    /// Ticks after the start touch at which the balloon changes (30 to 60).
    int waitTarget() const { return waitTarget_; }

private:
    void addObjects() override;
    void tick() override;
    void playTouch(engine::Vec2 p) override;

    int waitTarget_ = 0;
    int reactionTicks_ = 0;
    int waitTicks_ = 0;
    BalloonList balloons_;
};
