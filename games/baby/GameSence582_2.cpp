/*
 * Waits a random time, recolours the balloon, then counts the reaction time up. The balloon's tag
 * carries the phase from tick() to playTouch(): 1 before the change, 2 after it.
 */
#include "games/baby/GameSence582_2.h"

#include "engine/Audio.h"
#include "engine/Runtime.h"

using namespace engine;

void GameSence582_2::addObjects() {
    waitTarget_ = range_random(30, 60);
    addObjSprite("game582_ballon2.png", 1, 1);
}

void GameSence582_2::addObjSprite(const char* image, int slot, int tag) {
    const bool placed = slot == 1;
    balloons_.add(this, image, placed ? 50 : 0, placed ? 40 : 0, 0.8f, tag);
}

void GameSence582_2::tick() {
    if (++waitTicks_ < waitTarget_) return;
    // Holds on the change tick alone, since the count rises just below.
    if (reactionTicks_ == 0)
        for (Sprite* balloon : balloons_) setBalloon(balloon, balloonImage(1), 2);
    ++reactionTicks_;
    showTime(reactionTicks_, reactionTicks_ >= 10);
    // The change tick already counts as 1, so 15 is reached 14 ticks, or 1.4 s, after the change.
    if (reactionTicks_ >= 15) gameFail();
}

void GameSence582_2::playTouch(Vec2 p) {
    Sprite* balloon = balloons_.firstAt(p);
    if (!balloon) return;
    if (balloon->tag() == 1) {  // not changed yet
        gameFail();
        return;
    }
    audio().playEffect("ef_gamebtn.mp3");
    pop(balloon);
    gameWin();
}
