/*
 * Draws a balloon colour and a word independently every 15 ticks; once they agree, it counts ticks
 * towards failure. A touch on the balloon wins or fails solely on whether they have agreed, and
 * touches elsewhere do nothing.
 */
#include "games/baby/GameSence582_9.h"

#include "app/SceneHelpers.h"
#include "games/baby/BalloonList.h"
#include "games/baby/ChallengeTexts.h"

using namespace engine;

void GameSence582_9::addObjects() {
    // Colour 1 against word 6: no match before the first change.
    balloon_ = scene::addSprite(this, balloonImage(1), 65, 40, 0.8f);
    balloon_->setSmooth(true);
    wordLabel_ = addChallengeLabel(this, colourWord(6), 100, 35, 40, colors::black);
    hideWhenFinished(wordLabel_);
}

void GameSence582_9::tick() {
    if (++tickCount_ % 15 == 0) {
        balloonColour_ = range_random(1, 6);
        wordColour_ = range_random(1, 6);
        setBalloon(balloon_, balloonImage(balloonColour_), balloonColour_);
        wordLabel_->setString(colourWord(wordColour_));
        if (balloonColour_ == wordColour_) matched_ = true;
    }
    // A match at tick 15 counts as 1 in that same tick, so the count reaches 15 at tick 29.
    if (!matched_) return;
    ++matchCount_;
    showTime(matchCount_, matchCount_ > 10);
    if (matchCount_ >= 15) gameFail();  // one tick before the next change
}

void GameSence582_9::playTouch(Vec2 p) {
    if (!balloon_->boundingBox().contains(p)) return;
    if (matched_)
        gameWin();
    else
        gameFail();
}
