/*
 * Supplies eight places, one image and the largest-first rule to the shared number-order game.
 */
#include "games/baby/GameSence582_13.h"

namespace {
constexpr engine::Vec2 kPositions[] = {{20, 45}, {40, 45}, {60, 45}, {80, 45},
                                       {20, 20}, {40, 20}, {60, 20}, {80, 20}};
// Ignores the balloon's index, so colour gives no hint of the order.
std::string sharedImage(int) { return "game582_ballon3.png"; }
}  // namespace

GameSence582_13::GameSence582_13() : ChallengeScene(13, kPositions, &sharedImage) {}

// Strict: with 3, 5 and 9 left, 9 passes and 5 does not.
bool GameSence582_13::isCurrentMaxSprite(int n) const {
    return noBalloonLeft([](int tag, int bound) { return tag > bound; }, n);
}
