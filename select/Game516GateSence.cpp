/*
 * Offers two icons on one page and turns a touch plus the stored progress into a quiz start.
 * createScene sets the music flag before it makes the scene, since the layer reads that flag while
 * building. Progress is read once, at construction.
 */
#include "select/Game516GateSence.h"

#include <algorithm>

#include "app/InRange.h"
#include "app/Keys.h"
#include "app/Routes.h"

using namespace engine;

namespace {

constexpr int kLastLevel = 300;

constexpr Vec2 kGrid[] = {{28, 58}, {71, 58}};


}  // namespace

// Paging::None is what allows sceneOnPage to be null: the layer then ignores swipes and makes no
// page buttons, so nothing calls it.
Game516GateSence::Game516GateSence()
    : LevelSelectScene({.background = "game516_gatebg.png",
                        .backButton = "btn_fallback2.png",
                        .backTransition = Transition::flipX(1),
                        .music = "bgmusic_game516_gate.mp3",
                        .changeMusic = &isChaneBgMusic,
                        .pageKey = nullptr,
                        .levelCount = 2,
                        .levelsPerPage = 2,
                        .grid = kGrid,
                        .iconScale = 0.35f,
                        .iconZ = 0,
                        .iconSmooth = true,
                        .paging = Paging::None,
                        .buttons = {},
                        .sceneOnPage = nullptr,
                        .package = "quiz"},
                       curentPageNo),
      finish_(storedInRange(prefs::finishGateIdGame516, 0, 0, kLastLevel, "Game516GateSence")) {}

std::string Game516GateSence::iconImage(int level) const {
    return scene::numbered("game516_gate_btn", level, ".png");
}

void Game516GateSence::decorateIcon(Sprite* icon, int, Vec2) { scene::scaleBigToSmallRepeat(icon); }

// With 57 stored, icon 2 gives {58, false}; with 300 stored it gives {300, false}, as 301 is cut
// to the last level.
Game516GateSence::QuizStart Game516GateSence::startOf(int icon, int finish) {
    if (icon == 1 || finish <= 0) return {1, true};
    return {std::min(finish + 1, kLastLevel), false};
}

Game516GateSence::QuizScene Game516GateSence::quizScene() { return routes::quiz(); }

void Game516GateSence::iconTouched(int level) {
    const QuizStart start = startOf(level, finish_);
    openPlayScene(quizScene(), start.level, start.level, start.isNew);
}
