/*
 * Sets a changing colour word against six fixed balloons. The base countdown drives it: each whole
 * second draws a word and reopens answering, and the first touch on a balloon closes it again.
 * Scoring compares the balloon's tag with the drawn colour.
 */
#include "games/baby/GameSence582_14.h"

#include "app/SceneHelpers.h"
#include "engine/Audio.h"
#include "engine/Runtime.h"
#include "games/baby/ChallengeTexts.h"

using namespace engine;

void GameSence582_14::addObjects() {
    targetColour_ = range_random(1, 6);
    // One number serves as image, slot and tag, which lets playTouch compare a tag directly with
    // targetColour_.
    for (int i = 1; i <= 6; ++i) addObjSprite(balloonImage(i).c_str(), i, i);
    // Both labels stay blank until onStartTouch fills them.
    wordLabel_ = addChallengeLabel(this, "", 100, 40, 50, colors::black);
    hideWhenFinished(wordLabel_);
    progressLabel_ = addChallengeLabel(this, "", 100, 60, 50, colors::black);
}

void GameSence582_14::addObjSprite(const char* image, int index, int tag) {
    static constexpr float kX[] = {12, 27, 41, 57, 72, 87};
    const bool placed = index >= 1 && index <= 6;
    balloons_.add(this, image, placed ? kX[index - 1] : 0, placed ? 25 : 0, 0.7f, tag);
}

void GameSence582_14::onStartTouch() {
    progressLabel_->setString(progress());
    showWord();
}

void GameSence582_14::onTimeLeft() {
    // With 291 left nothing changes; at 290 a new word is due.
    if (timeLeft_ % 10 != 0) return;  // once a second, also when it reaches 0
    answered_ = false;
    targetColour_ = scene::getNoRepeatRandonNum(targetColour_, 1, 6);
    showWord();
}

void GameSence582_14::showWord() { wordLabel_->setString(colourWord(targetColour_)); }

void GameSence582_14::playTouch(Vec2 p) {
    if (answered_) return;
    // Every balloon under the point is judged, in list order.
    for (Sprite* balloon : balloons_) {
        if (!balloon->boundingBox().contains(p)) continue;
        if (balloon->tag() == targetColour_) {
            audio().playEffect("ef_btn.mp3");
            ++score_;
        } else {
            // A wrong answer costs no point but still uses up the word.
            audio().playEffect("game582_bad.mp3");
        }
        progressLabel_->setString(progress());
        answered_ = true;
    }
}
