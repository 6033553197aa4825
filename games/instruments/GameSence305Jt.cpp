/*
 * Sets up the guitar: a body picture and six string objects whose tags choose their notes.
 */
#include "games/instruments/GameSence305Jt.h"

#include "app/GYPoint.h"
#include "app/SceneHelpers.h"

using namespace engine;

namespace {

// String t (tag t) lies along the point kStrings[t - 1]; string 1 is the lowest.
const GYPoint kStrings[] = {{400, 430}, {400, 380}, {400, 330}, {400, 280}, {400, 230}, {400, 180}};

}  // namespace

GameSence305Jt::GameSence305Jt()
    : InstrumentScene({.background = "game305_gamebg3.png",
                       .backButton = "btn_fallback4.png",
                       .notePrefix = "game305_jita_"}) {}

void GameSence305Jt::addObjects() {
    // Added before the strings so that they are drawn over it.
    auto* body = add(Sprite::create("game305_jita_bg.png"));
    body->setPosition(scene::pct(50, 36.6f));
    scene::designScale(body, 1.3f, 1.6f);
    // Tags start at 1; string 2 plays "game305_jita_2.mp3".
    int tag = 1;
    for (const GYPoint& p : kStrings)
        addObjSprite("game305_jita.png", float(p.getGl_X()), float(p.getGl_Y()), 1, 1, tag++);
}
