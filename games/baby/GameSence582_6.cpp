/*
 * Touches flip balloons between two tags, and the tags are compared once, when time is out.
 */
#include "games/baby/GameSence582_6.h"

#include "engine/Audio.h"
#include "engine/Runtime.h"

void GameSence582_6::tick() {
    // Open until the end: a uniform grid reached early must still be uniform then.
    countdown(remaining_, 50, Verdict::Open,
              balloons_.allSameTag() ? Verdict::Win : Verdict::Fail);
}

void GameSence582_6::playTouch(engine::Vec2 p) {
    engine::Sprite* balloon = balloons_.firstAt(p);
    if (!balloon) return;
    engine::audio().playEffect("game582_boon.mp3");
    // The else is needed: setBalloon() changes the tag, and a separate second test would flip the
    // balloon straight back.
    if (balloon->tag() == 1)
        setBalloon(balloon, balloonImage(2), 2);
    else if (balloon->tag() == 2)
        setBalloon(balloon, balloonImage(1), 1);
}
