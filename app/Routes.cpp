/*
 * Maps screens and level numbers to the scene classes behind them. The level functions only look
 * up and return a createScene pointer, so no scene is built until the caller invokes it, while the
 * menu, family and select functions build a scene at once and pass its ownership to the caller.
 * Callers must test a level function's result for null before calling it. The two tables are
 * constant and no state is kept here.
 */
#include "app/Routes.h"

#include "engine/Scene.h"
#include "games/baby/GameSence582.h"
#include "games/baby/GameSence582_10.h"
#include "games/baby/GameSence582_11.h"
#include "games/baby/GameSence582_12.h"
#include "games/baby/GameSence582_13.h"
#include "games/baby/GameSence582_14.h"
#include "games/baby/GameSence582_15.h"
#include "games/baby/GameSence582_16.h"
#include "games/baby/GameSence582_2.h"
#include "games/baby/GameSence582_3.h"
#include "games/baby/GameSence582_4.h"
#include "games/baby/GameSence582_5.h"
#include "games/baby/GameSence582_6.h"
#include "games/baby/GameSence582_7.h"
#include "games/baby/GameSence582_8.h"
#include "games/baby/GameSence582_9.h"
#include "games/hamster/Game663GameSence.h"
#include "games/instruments/GameSence305Gq.h"
#include "games/instruments/GameSence305Jt.h"
#include "games/instruments/GameSence305Jzg.h"
#include "games/instruments/GameSence305Mq.h"
#include "games/quiz/GameSence516.h"
#include "menu/MenuSence.h"
#include "select/Game305GateSence.h"
#include "select/Game516GateSence.h"
#include "select/Game582GateSence.h"
#include "select/Game663GateSence.h"
#include "select/GateSence.h"

namespace routes {

namespace {

// Instrument level n opens kInstruments[n - 1].
constexpr LevelScene kInstruments[4] = {
    &GameSence305Gq::createScene,   // 1: piano
    &GameSence305Jzg::createScene,  // 2: drum kit
    &GameSence305Jt::createScene,   // 3: guitar
    &GameSence305Mq::createScene,   // 4: xylophone
};

// Baby level n opens kChallenges[n - 1] (levels 1-8 are challenges 9-16, levels 9-16 are 1-8).
constexpr LevelScene kChallenges[16] = {
    &GameSence582_9::createScene,   // 1
    &GameSence582_10::createScene,  // 2
    &GameSence582_11::createScene,  // 3
    &GameSence582_12::createScene,  // 4
    &GameSence582_13::createScene,  // 5
    &GameSence582_14::createScene,  // 6
    &GameSence582_15::createScene,  // 7
    &GameSence582_16::createScene,  // 8
    &GameSence582::createScene,     // 9
    &GameSence582_2::createScene,   // 10
    &GameSence582_3::createScene,   // 11
    &GameSence582_4::createScene,   // 12
    &GameSence582_5::createScene,   // 13
    &GameSence582_6::createScene,   // 14
    &GameSence582_7::createScene,   // 15
    &GameSence582_8::createScene,   // 16
};

// All nine hamster levels share one scene class, so a count takes the place of a table.
constexpr int kHamsterLevels = 9;

}  // namespace

std::unique_ptr<engine::Scene> menu() { return MenuSence::createScene(); }
std::unique_ptr<engine::Scene> families(int itemNo, bool changeBgMusic) {
    return GateSence::createScene(itemNo, changeBgMusic);
}

// LevelScene here is the function-pointer alias from Routes.h, not the class template of
// app/LevelScene.h. The range test runs before the table is indexed, so 0 or 5 gives null; its 4
// must match the table's size.
LevelScene instrument(int level) { return level >= 1 && level <= 4 ? kInstruments[level - 1] : nullptr; }
// Level 1 reads index 0, GameSence582_9, and level 9 reads index 8, GameSence582; 17 gives null.
LevelScene babyChallenge(int level) { return level >= 1 && level <= 16 ? kChallenges[level - 1] : nullptr; }
// The level is only checked here; the caller has to pass it again to the returned function.
LevelScene hamster(int level) {
    return level >= 1 && level <= kHamsterLevels ? &Game663GameSence::createScene : nullptr;
}
// Takes no level to check, so the result is never null.
QuizScene quiz() { return &GameSence516::createScene; }

std::unique_ptr<engine::Scene> instrumentSelect(int page) { return Game305GateSence::createScene(page); }
std::unique_ptr<engine::Scene> babySelect(int page, bool changeMusic) {
    return Game582GateSence::createScene(page, changeMusic);
}
std::unique_ptr<engine::Scene> quizSelect(int page, bool changeMusic) {
    return Game516GateSence::createScene(page, changeMusic);
}
std::unique_ptr<engine::Scene> hamsterSelect(int page, bool changeMusic) {
    return Game663GateSence::createScene(page, changeMusic);
}

}  // namespace routes
