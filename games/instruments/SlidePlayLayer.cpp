/*
 * Turns touches into notes: moveCount_ separates tap from slide, so lifting the finger after a
 * slide plays nothing a second time.
 */
#include "games/instruments/SlidePlayLayer.h"

using namespace engine;

void SlidePlayLayer::touchDown(Vec2) { moveCount_ = 0; }

void SlidePlayLayer::touchMoved(Vec2 p) {
    ++moveCount_;
    if (Sprite* obj = objectAt(p, lastKey_)) {
        lastKey_ = obj->tag();
        play(obj);
    }
}

void SlidePlayLayer::touchEnded(Vec2 p) {
    lastKey_ = 0;
    if (moveCount_ != 0) return;
    if (Sprite* obj = objectAt(p)) play(obj);
}
