/*
 * Ticks recolour the two balloons, and the first touch on either one settles the game by comparing
 * their colour tags.
 */
#include "games/baby/GameSence582_10.h"

#include "app/SceneHelpers.h"
#include "games/baby/BalloonList.h"

using namespace engine;

namespace {
Sprite* addBalloon(Node* layer, int colour, float px) {
    Sprite* balloon = scene::addSprite(layer, BabyChallenge::balloonImage(colour), px, 40, 0.7f);
    balloon->setSmooth(true);
    balloon->setTag(colour);
    return balloon;
}
}  // namespace

// The starting colours differ, so a touch before the first change fails.
void GameSence582_10::addObjects() {
    left_ = addBalloon(this, 1, 35);
    right_ = addBalloon(this, 2, 65);
}

void GameSence582_10::tick() {
    // Ticks 5, 10, 15 and so on change the colours. The two draws are independent, so they may
    // match or repeat what was shown.
    if (++tickCount_ % 5 != 0) return;
    const int left = range_random(1, 7);
    const int right = range_random(1, 7);
    setBalloon(left_, balloonImage(left), left);
    setBalloon(right_, balloonImage(right), right);
}

void GameSence582_10::playTouch(Vec2 p) {
    if (!left_->boundingBox().contains(p) && !right_->boundingBox().contains(p)) return;
    if (left_->tag() == right_->tag())
        gameWin();
    else
        gameFail();
}
