/*
 * Ticks recolour three balloons at random, and a touch is judged by the colour tag of the balloon
 * it meets. Pops are counted through the finish callback, and the tick reads that count to declare
 * the win.
 */
#include "games/baby/GameSence582_5.h"

#include "app/GameUtil.h"
#include "app/SceneHelpers.h"
#include "games/baby/BalloonList.h"
#include "engine/Audio.h"

using namespace engine;

void GameSence582_5::addObjects() {
    const float xs[] = {25, 50, 75};
    for (size_t k = 0; k < balloons_.size(); ++k) {
        balloons_[k] = scene::addSprite(this, balloonImage(1), xs[k], 40, 0.7f);
        balloons_[k]->setSmooth(true);
        // Tag 1 is a wrong colour, so a touch before the first change on tick 5 fails.
        balloons_[k]->setTag(1);
    }
}

void GameSence582_5::tick() {
    if (++tickCount_ % 5 == 0) {
        int colours[3];
        for (int& c : colours) c = range_random(1, 7);
        // Popped balloons change too and stay hidden.
        for (size_t k = 0; k < balloons_.size(); ++k)
            setBalloon(balloons_[k], balloonImage(colours[k]), colours[k]);
    }
    // Tested on each tick, not just on colour changes, so the win follows soon after the third
    // callback.
    if (poppedCount_ >= 3) gameWin();
}

void GameSence582_5::playTouch(Vec2 p) {
    for (Sprite* balloon : balloons_) {
        if (!balloon->boundingBox().contains(p)) continue;
        // The first balloon under the point decides, a popped one included.
        if (isPopped(balloon)) return;
        // The tag is replaced along with the image, so it matches the colour on show.
        if (balloon->tag() != 5) {
            gameFail();
            return;
        }
        if (GameUtil::isEffectOpen) audio().playEffect("game582_boon.mp3");
        pop(balloon);
        return;
    }
}
