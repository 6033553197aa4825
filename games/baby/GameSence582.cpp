/*
 * Touches pop balloons, while each tick compares the pop count with the grid's size and ends the
 * game.
 */
#include "games/baby/GameSence582.h"

#include "engine/Audio.h"
#include "engine/Runtime.h"

void GameSence582::tick() {
    const bool allPopped = poppedCount_ >= balloonCount_;
    const Verdict done = allPopped ? Verdict::Win : Verdict::Open;
    countdown(remaining_, 30, done, allPopped ? Verdict::Win : Verdict::Fail);
}

void GameSence582::playTouch(engine::Vec2 p) {
    // The filter lets a touch pass through a popped balloon to an unpopped one behind it.
    if (engine::Sprite* balloon = balloons_.firstAt(p, [this](const engine::Sprite* s) { return !isPopped(s); })) {
        pop(balloon);
        engine::audio().playEffect("ef_gamebtn.mp3");
    }
}
