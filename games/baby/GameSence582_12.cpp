/*
 * Supplies seven places and the smallest-first rule to the shared number-order game.
 */
#include "games/baby/GameSence582_12.h"

namespace {
constexpr engine::Vec2 kPositions[] = {{20, 45}, {40, 45}, {60, 45}, {80, 45},
                                       {30, 20}, {50, 20}, {70, 20}};
}

GameSence582_12::GameSence582_12()
    : ChallengeScene(12, kPositions, &BabyChallenge::balloonImage) {}  // balloon i in colour i

// The comparison is strict: with 3, 5 and 9 left, 3 passes and 5 does not.
bool GameSence582_12::isCurrentMinSprite(int n) const {
    return noBalloonLeft([](int tag, int bound) { return tag < bound; }, n);
}
