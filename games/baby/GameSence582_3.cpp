/*
 * Each touch lowers one balloon's number, and each tick checks whether any number is still above
 * 0. The win therefore comes from the tick after the last tap, not from the touch.
 */
#include "games/baby/GameSence582_3.h"

#include <algorithm>

#include "engine/Audio.h"
#include "engine/Runtime.h"

using namespace engine;

void GameSence582_3::addObjects() {
    const float xs[] = {25, 50, 75};
    for (size_t i = 0; i < records_.size(); ++i)
        records_[i] = TapBalloon::add(this, "game582_ballon5.png", {xs[i], 40}, 0.65f, 3,
                                      colors::black);
}

void GameSence582_3::tick() {
    const bool anyLeft = std::any_of(records_.begin(), records_.end(),
                                     [](const TapBalloon& r) { return r.count > 0; });
    // With all counts at 0 the win need not wait for the clock; otherwise running out of time
    // fails.
    countdown(remaining_, 10, anyLeft ? Verdict::Open : Verdict::Win,
              anyLeft ? Verdict::Fail : Verdict::Win);
}

void GameSence582_3::playTouch(Vec2 p) {
    for (TapBalloon& r : records_) {
        if (!r.isHit(p)) continue;
        // Lowered before the test for 0 below, so the third tap (3, 2, 1, 0) is the one that pops.
        r.setCount(r.count - 1);
        audio().playEffect("game582_boon.mp3");
        if (r.count == 0) pop(r.sprite);  // its label stays, showing 0
        return;
    }
}
