#pragma once
// Challenge 11: two balloons wait at the left edge; one takes off after 2.0 to 5.0 s and
// flies to the right, and the child pops it in flight; then the other one does the same. Both
// flights share a budget of 3.0 s. Touching a balloon that has not taken off fails.
#include <array>

#include "games/baby/ChallengeScene.h"

class GameSence582_11 : public ChallengeScene<GameSence582_11> {
public:
    struct Balloon {
        engine::Sprite* sprite = nullptr;
        bool moving = false;  ///< set when its flight starts, never cleared
        bool hit = false;
        int startDelay = 0;  ///< ticks left while it is the current balloon
    };

    GameSence582_11() : ChallengeScene(11) {}
    const char* className() const override { return "GameSence582_11"; }
    /// First the flying one, then the other.
    Rule rule() const override { return {ruleText("1"), ruleBalloon(1), ruleText("2"), ruleBalloon(2)}; }
    void actionFinishCallback() override;
    /// Balloon A (1, the upper one) and B (2).
    const Balloon& balloon(int n) const { return balloons_[n - 1]; }
    /// The balloon due to fly or flying: 1 or 2.
    int currentBalloon() const { return current_; }
    int budget() const { return budget_; }

private:
    void addObjects() override;
    void tick() override;
    void playTouch(engine::Vec2 p) override;
    /// The current balloon's part of a tick; false when it is hit and the tick stops.
    bool fly(Balloon& b, float py);
    void touchBalloon(Balloon& b);

    int budget_ = 30;  ///< flight time left, tenths of a second
    int current_ = 1;
    int hitCount_ = 0;
    std::array<Balloon, 2> balloons_;
};
