/*
 * Touches count up on two balloons, and the tick turns the pair of counts into a verdict.
 */
#include "games/baby/GameSence582_4.h"

#include "engine/Audio.h"
#include "engine/Runtime.h"

using namespace engine;

void GameSence582_4::addObjects() {
    red_ = TapBalloon::add(this, "game582_ballon1.png", {30, 40}, 0.7f, 0, {253, 56, 56});
    blue_ = TapBalloon::add(this, "game582_ballon2.png", {70, 40}, 0.7f, 0, {81, 106, 234});
}

void GameSence582_4::tick() {
    // Judged only here: between two ticks the counts may pass through any state.
    const bool bothFive = red_.count == 5 && blue_.count == 5;
    // Counts of 5 and 4 leave the game open, while 5 and 6 fail. A sixth tap made at 5 and 5
    // before the next tick also loses the win.
    const bool tooMany = red_.count >= 6 || blue_.count >= 6;
    const Verdict now = bothFive ? Verdict::Win : tooMany ? Verdict::Fail : Verdict::Open;
    countdown(remaining_, 10, now, bothFive ? Verdict::Win : Verdict::Fail);
}

void GameSence582_4::playTouch(Vec2 p) {
    // Red is tested first and takes a touch that hits both.
    TapBalloon* hit = red_.isHit(p) ? &red_ : blue_.isHit(p) ? &blue_ : nullptr;
    if (!hit) return;
    hit->setCount(hit->count + 1);
    audio().playEffect("ef_gamebtn.mp3");
}
