/*
 * Touches pop allowed balloons or fail at once on a forbidden one. The tick looks for allowed
 * balloons still visible and uses the answer when time is out.
 */
#include "games/baby/GameSence582_8.h"

#include <algorithm>

#include "engine/Audio.h"
#include "engine/Runtime.h"

void GameSence582_8::tick() {
    const auto& all = balloons_.sprites();
    const bool anyLeft = std::any_of(all.begin(), all.end(), [](const engine::Sprite* s) {
        return s->isVisible() && !isForbidden(s->tag());
    });
    // Clearing the grid early does not end the game, so a later touch on a forbidden balloon can
    // still lose it.
    countdown(remaining_, 50, Verdict::Open, anyLeft ? Verdict::Fail : Verdict::Win);
}

void GameSence582_8::playTouch(engine::Vec2 p) {
    engine::Sprite* balloon = balloons_.firstAt(p);
    // A popped balloon still takes the touch, even over a visible one behind it.
    if (!balloon || isPopped(balloon)) return;
    if (isForbidden(balloon->tag())) {
        gameFail();
        return;
    }
    engine::audio().playEffect("game582_boon.mp3");
    pop(balloon);
}
