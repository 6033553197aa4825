#pragma once
// Challenge 9: every 1.5 s the balloon takes a random colour and a colour word is drawn
// beside it. Touch the balloon within 1.4 s of the word naming its colour; touching it at any
// other time fails.
#include "engine/Label.h"
#include "games/baby/ChallengeScene.h"
#include "games/baby/ChallengeTexts.h"

class GameSence582_9 : public ChallengeScene<GameSence582_9> {
public:
    GameSence582_9() : ChallengeScene(9) {}
    const char* className() const override { return "GameSence582_9"; }
    /// The balloon matches the word.
    Rule rule() const override { return {ruleText(colourWord(2)), ruleBalloon(2)}; }
    engine::Sprite* balloon() const { return balloon_; }
    engine::Label* wordLabel() const { return wordLabel_; }

private:
    void addObjects() override;
    void tick() override;
    void playTouch(engine::Vec2 p) override;

    int tickCount_ = 0;
    int matchCount_ = 0;  ///< ticks since the colours matched, that tick included
    int balloonColour_ = 0;
    int wordColour_ = 0;
    bool matched_ = false;  ///< never cleared: the first match opens the one window
    engine::Sprite* balloon_ = nullptr;
    engine::Label* wordLabel_ = nullptr;
};
