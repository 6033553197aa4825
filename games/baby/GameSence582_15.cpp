/*
 * Shows a sum and takes a touch on one of two balloons as the child's judgement of it.
 * drawQuestion() sets the numbers, equation() turns them into text, and playTouch() scores the
 * answer and starts the next round. The clock and the final verdict come from the base class.
 */
#include "games/baby/GameSence582_15.h"

#include <algorithm>
#include <cstdio>

#include "app/SceneHelpers.h"
#include "engine/Audio.h"
#include "engine/Runtime.h"
#include "games/baby/ChallengeTexts.h"

using namespace engine;

void GameSence582_15::addObjects() {
    // Must come before the equation label is made, because equation() reads the numbers drawn
    // here.
    drawQuestion(true);
    addObjSprite("game582_ballon5.png", 1, 1);  // right
    addObjSprite("game582_ballon1.png", 2, 2);  // wrong
    progressLabel_ = addChallengeLabel(this, progress(), 80, 80, 50, colors::black);
    equationLabel_ = addChallengeLabel(this, equation(), 110, 50, 50, colors::black);
}

void GameSence582_15::addObjSprite(const char* image, int index, int tag) {
    const bool placed = index == 1 || index == 2;
    balloons_.add(this, image, placed ? (index == 1 ? 35 : 65) : 0, placed ? 25 : 0, 0.7f, tag);
}

void GameSence582_15::drawQuestion(bool first) {
    a_ = first ? range_random(1, 15) : scene::getNoRepeatRandonNum(a_, 1, 15);
    b_ = first ? range_random(1, 15) : scene::getNoRepeatRandonNum(b_, 1, 15);
    trueSum_ = a_ + b_;
    errorSide_ = range_random(1, 2);
    // For 7+5, side 1 shows 12 (r = 0) or 13 (r = 1), and side 2 shows 11 (r = 0) or 12 (r = 1).
    const int r = range_random(0, 1);
    // Half of the time the sum itself, otherwise one off on the error side.
    shownResult_ = errorSide_ == 1 ? trueSum_ + r : trueSum_ - 1 + r;
}

std::string GameSence582_15::equation() const {
    char text[64];
    std::snprintf(text, sizeof text, "%d%s%d%s%d", a_, "+", b_, "=", shownResult_);
    return text;
}

void GameSence582_15::playTouch(Vec2 p) {
    // Taken before the loop because drawQuestion() replaces the sum inside it; the touch is judged
    // by the sum that was on screen.
    const bool sumIsRight = shownResult_ == trueSum_;
    for (Sprite* balloon : balloons_) {
        if (!balloon->boundingBox().contains(p)) continue;
        // Right in two cases: tag 1 with a true sum, or tag 2 with a false one.
        if ((balloon->tag() == 1) == sumIsRight) {
            audio().playEffect("ef_gamebtn.mp3");
            ++score_;
        } else {
            audio().playEffect("game582_bad.mp3");
            // The score stops at 0, so early mistakes leave no debt to work off.
            score_ = std::max(0, score_ - 1);
        }
        drawQuestion(false);
        equationLabel_->setString(equation());
        progressLabel_->setString(progress());
    }
}
