/*
 * Describes a single page of four icons to the shared level-select layer, which does the layout
 * and answers touches. The layer calls back for each icon's image and, on a touch, with that
 * icon's level. The level picks a scene maker, which openPlayScene runs.
 */
#include "select/Game305GateSence.h"

#include "app/Keys.h"
#include "app/Routes.h"

using namespace engine;

namespace {

constexpr Vec2 kGrid[] = {{13, 45}, {38, 45}, {63, 45}, {88, 45}};


}  // namespace

// music and changeMusic are null together: startMusic returns on null music before it would read
// the flag.
Game305GateSence::Game305GateSence()
    : LevelSelectScene({.background = "game305_gatebg.png",
                        .backButton = "btn_fallback.png",
                        .backTransition = Transition::flipY(1),
                        .music = nullptr,
                        .changeMusic = nullptr,
                        .pageKey = prefs::pageNoGame305,
                        .levelCount = 4,
                        .levelsPerPage = 4,
                        .grid = kGrid,
                        .iconScale = 0.75f,
                        .iconZ = 0,
                        .iconSmooth = true,
                        .paging = Paging::Bounded,
                        .buttons = {"btn_prev.png", "btn_next.png", {10, 13}, {90, 13}},
                        .sceneOnPage = &createScene,
                        .package = "instruments"},
                       curentPageNo) {}

std::string Game305GateSence::iconImage(int level) const {
    return scene::numbered("game305_gate", level, ".png");
}

LevelSelectLayer::SceneMaker Game305GateSence::levelScene(int level) {
    return routes::instrument(level);
}

// The first level is for the log line when the maker is null; the second is the maker's argument.
void Game305GateSence::iconTouched(int level) { openPlayScene(levelScene(level), level, level); }
