#pragma once
// Challenge 15: a sum such as 7+5=12 or 7+5=11 is shown; touch the right-answer balloon when
// it is right and the wrong-answer balloon when it is not. Every answer brings a new sum, a
// wrong one takes a point back. Ten points by the end of the 30 s win.
#include "engine/Label.h"
#include "games/baby/BalloonList.h"
#include "games/baby/ChallengeScene.h"
#include "games/baby/CountAgainstClockChallenge.h"

class GameSence582_15 : public ChallengeScene<GameSence582_15, CountAgainstClockChallenge> {
public:
    GameSence582_15() : ChallengeScene(15, 300, 10, 50) {}
    const char* className() const override { return "GameSence582_15"; }
    /// Green if the sum is right, red if wrong.
    Rule rule() const override { return {ruleBalloon(5), ruleTick(), ruleBalloon(1), ruleCross()}; }
    /// Balloon `index` (1 at (35, 25), 2 at (65, 25); (0, 0) otherwise) of `image`, factor 0.7.
    void addObjSprite(const char* image, int index, int tag);

    /// Tag 1: the sum is right; tag 2: it is wrong.
    const BalloonList& balloons() const { return balloons_; }
    engine::Label* equationLabel() const { return equationLabel_; }
    engine::Label* progressLabel() const { return progressLabel_; }

private:
    void addObjects() override;
    void playTouch(engine::Vec2 p) override;
    /// New addends (each unlike its previous one after the first sum) and shown result.
    void drawQuestion(bool first);
    std::string equation() const;

    int a_ = 0;
    int b_ = 0;
    int shownResult_ = 0;
    int trueSum_ = 0;
    int errorSide_ = 1;  ///< 1: a wrong result is one more than the sum; 2: one less
    BalloonList balloons_;
    engine::Label* equationLabel_ = nullptr;
    engine::Label* progressLabel_ = nullptr;
};
