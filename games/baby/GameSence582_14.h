#pragma once
// Challenge 14: a colour word changes every second; touch the balloon of that colour among
// six, one answer per word. Ten right answers by the end of the 30 s win.
#include "engine/Label.h"
#include "games/baby/BalloonList.h"
#include "games/baby/ChallengeScene.h"
#include "games/baby/ChallengeTexts.h"
#include "games/baby/CountAgainstClockChallenge.h"

class GameSence582_14 : public ChallengeScene<GameSence582_14, CountAgainstClockChallenge> {
public:
    GameSence582_14() : ChallengeScene(14, 300, 10, 50) {}
    const char* className() const override { return "GameSence582_14"; }
    /// The balloon of the word's colour.
    Rule rule() const override { return {ruleText(colourWord(5)), ruleBalloon(5)}; }
    /// Balloon `index` (1 to 6 along the bottom; (0, 0) outside) of `image`, factor 0.7.
    void addObjSprite(const char* image, int index, int tag);

    /// Balloon i shows colour i and carries it as its tag.
    const BalloonList& balloons() const { return balloons_; }
    engine::Label* wordLabel() const { return wordLabel_; }
    engine::Label* progressLabel() const { return progressLabel_; }

private:
    void addObjects() override;
    void onStartTouch() override;
    void onTimeLeft() override;
    void playTouch(engine::Vec2 p) override;
    void showWord();

    int targetColour_ = 0;
    bool answered_ = false;  ///< the current word has had its answer
    BalloonList balloons_;
    engine::Label* wordLabel_ = nullptr;
    engine::Label* progressLabel_ = nullptr;
};
