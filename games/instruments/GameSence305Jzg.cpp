/*
 * Sets up a drum kit from a table and plays the piece under a new touch. Table order matters
 * twice: it gives the tags, and so the notes, and it decides which of two overlapping pieces
 * answers.
 */
#include "games/instruments/GameSence305Jzg.h"

#include "app/GYPoint.h"

using namespace engine;

namespace {

// The point is the centre in 800 by 480 design pixels.
struct Piece {
    const char* image;
    GYPoint at;
    float scale;
};
constexpr const char* kDrum = "game305_jiazigu_gu.png";
constexpr const char* kCymbal = "game305_jiazigu_luo.png";
// Piece t (tag t); where two overlap the lower tag is found first and sounds.
const Piece kPieces[] = {
    {kDrum, {580, 340}, 0.8f},   {kDrum, {435, 240}, 0.5f},   {kDrum, {297, 233}, 0.55f},
    {kDrum, {185, 377}, 0.5f},   {kDrum, {371, 419}, 1},      {kCymbal, {576, 172}, 1.3f},
    {kCymbal, {184, 182}, 1.1f}, {kCymbal, {118, 276}, 0.9f},
};

}  // namespace

GameSence305Jzg::GameSence305Jzg()
    : InstrumentScene({.background = "game305_gamebg2.png",
                       .backButton = "btn_fallback5.png",
                       .notePrefix = "game305_jiazigu_"}) {}

void GameSence305Jzg::addObjects() {
    int tag = 1;
    for (const Piece& p : kPieces)
        addObjSprite(p.image, float(p.at.getGl_X()), float(p.at.getGl_Y()), p.scale, p.scale, tag++);
}

void GameSence305Jzg::touchDown(Vec2 p) {
    // A touch that hits no piece gives null and stays silent.
    if (Sprite* obj = objectAt(p)) play(obj);
}
