/*
 * Counts taps on a single balloon and wins from the touch itself, without waiting for the
 * inherited countdown, which gives the verdict if time runs out first.
 */
#include "games/baby/GameSence582_16.h"

#include "app/SceneHelpers.h"
#include "engine/Actions.h"
#include "engine/Audio.h"
#include "engine/Runtime.h"

using namespace engine;

void GameSence582_16::addObjects() {
    balloon_ = scene::addSprite(this, balloonImage(1), 50, 40, 0.8f);
    balloon_->setSmooth(true);
}

void GameSence582_16::playTouch(Vec2 p) {
    // A hidden balloon takes no more taps.
    if (!balloon_->isVisible() || !balloon_->boundingBox().contains(p)) return;
    if (++score_ >= required_) {
        audio().playEffect("game582_boon.mp3");
        pop(balloon_);
        gameWin();
    }
    // The bursting tap too taps and grows, after the win sound.
    audio().playEffect("ef_btn.mp3");
    // A relative factor: finished taps compound, ten of them to about 1.10 times the size.
    balloon_->run(act::scaleBy(0.1f, 1.01f, 1.01f));
}
