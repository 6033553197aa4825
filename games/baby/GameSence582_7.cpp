/*
 * A balloon moves in an endless loop while ticks count up, and a touch on it wins or fails by the
 * clock value at that moment.
 */
#include "games/baby/GameSence582_7.h"

#include "app/GameUtil.h"
#include "app/SceneHelpers.h"
#include "engine/Actions.h"
#include "engine/Audio.h"

using namespace engine;

void GameSence582_7::addObjects() {
    balloon_ = scene::addSprite(this, balloonImage(3), 20, 40, 0.7f);
    balloon_->setSmooth(true);
    // It floats from creation on, before the start touch.
    balloon_->run(act::repeatForever(act::sequence(
        {act::moveTo(3, scene::pct(80, 40)), act::moveTo(3, scene::pct(20, 40))})));
}

void GameSence582_7::tick() {
    // Compares the value before the increment: the tick that finds 64 shows 65, and the next one
    // fails.
    if (clock_++ >= 65) {
        gameFail();
        return;
    }
    showTime(clock_, clock_ >= 50);
}

void GameSence582_7::playTouch(Vec2 p) {
    if (!balloon_->boundingBox().contains(p)) return;
    // Both ends count: 50 and 65 win, 49 fails. A touch beside the balloon costs nothing.
    if (clock_ < 50 || clock_ > 65) {
        gameFail();
        return;
    }
    if (GameUtil::isEffectOpen) audio().playEffect("game582_boon.mp3");
    pop(balloon_);
    gameWin();
}
