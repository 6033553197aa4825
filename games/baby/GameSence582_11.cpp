#include "games/baby/GameSence582_11.h"

#include "app/SceneHelpers.h"
#include "engine/Actions.h"
#include "engine/Audio.h"
#include "engine/Runtime.h"

using namespace engine;

namespace {
constexpr float kHeight[] = {50, 20};  // A above B, in percent
}

void GameSence582_11::addObjects() {
    current_ = range_random(1, 2);
    for (Balloon& b : balloons_) b.startDelay = range_random(20, 50);
    for (int n = 1; n <= 2; ++n) {
        Balloon& b = balloons_[n - 1];
        b.sprite = scene::addSprite(this, balloonImage(1), 10, kHeight[n - 1], 0.7f);
        b.sprite->setTag(n);
        b.sprite->setSmooth(true);
    }
}

void GameSence582_11::tick() {
    if (!fly(balloons_[current_ - 1], kHeight[current_ - 1])) return;
    if (budget_ <= 0) gameFail();
    showTime(budget_, true);
}

bool GameSence582_11::fly(Balloon& b, float py) {
    if (b.hit) return false;
    if (--b.startDelay == 0) {
        b.moving = true;
        b.sprite->run(act::moveTo(1.5f, scene::pct(90, py)));
    }
    // Also while it waits at the right edge after its flight.
    if (b.moving) --budget_;
    return true;
}

void GameSence582_11::playTouch(Vec2 p) {
    for (Balloon& b : balloons_) {
        if (!b.sprite->boundingBox().contains(p)) continue;
        touchBalloon(b);  // A is tested first and takes the touch
        return;
    }
}

void GameSence582_11::touchBalloon(Balloon& b) {
    if (b.hit) return;  // popped: hidden but still in the way
    if (!b.moving) {
        gameFail();
        return;
    }
    pop(b.sprite);
    audio().playEffect("game582_boon.mp3");
    b.hit = true;
}

void GameSence582_11::actionFinishCallback() {
    if (hitCount_++ == 0) current_ = current_ == 1 ? 2 : 1;
    if (hitCount_ == 2) gameWin();
}
