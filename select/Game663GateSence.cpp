/*
 * Shows nine levels on one page and opens them in order of progress. finish_, read once at
 * construction, decides each icon's image, label and touch through isLocked, so the three agree
 * for the life of the scene. A level passed later shows only in a newly made scene.
 */
#include "select/Game663GateSence.h"

#include "app/InRange.h"
#include "app/Keys.h"
#include "app/Routes.h"
#include "engine/Audio.h"
#include "engine/Label.h"

using namespace engine;

namespace {

// Also the page size and the top of the stored progress; kGrid needs at least this many entries,
// as the layer indexes it unchecked.
constexpr int kLevels = 9;

constexpr Vec2 kGrid[] = {{20, 55}, {40, 55}, {60, 55}, {80, 55},          //
                          {10, 25}, {30, 25}, {50, 25}, {70, 25}, {90, 25}};


}  // namespace

Game663GateSence::Game663GateSence()
    : LevelSelectScene(
          {.background = "game663_gatebg.png",
           .backButton = "btn_fallback3.png",
           .backTransition = Transition::fadeDown(1),
           .music = "game663_bgmusic_gate.mp3",
           .changeMusic = &changeBgMusic,
           .pageKey = nullptr,
           .levelCount = kLevels,
           .levelsPerPage = kLevels,
           .grid = kGrid,
           .iconScale = 0.8f,
           .iconZ = 2,
           .iconSmooth = false,
           .paging = Paging::Bounded,
           .buttons = {"btn_prev2.png", "btn_next2.png", {7, 8}, {93, 8}},
           .sceneOnPage = [](int page) { return createScene(page, false); },
           .package = "hamster"},
          curentPageNo),
      finish_(storedInRange(prefs::finishGateIdGame663, 0, 0, kLevels, "Game663GateSence")) {}

std::string Game663GateSence::iconImage(int level) const {
    return isLocked(level) ? "game663_gateicon_close.png" : "game663_gateicon.png";
}

void Game663GateSence::decorateIcon(Sprite* icon, int level, Vec2 at) {
    if (isLocked(level)) return;
    auto* label = add(Label::createWithSystemFont(std::to_string(level), "Arial", 70), 2);
    label->setTextColor(colors::black);
    scene::place(label, at.x, at.y, 0.5f);
    // 3 units at a width of 800, 6 at 1600. It must follow place, which sets the position being
    // shifted.
    label->setPosition(label->position() - Vec2(3 * width() / 800, 0));
    // With 3 stored, level 4 pulses and 5 to 9 are locked; with 9 stored, finish_ + 1 is 10 and
    // nothing pulses.
    if (level == finish_ + 1) {
        scene::scaleBigToSmallRepeat(icon);
        scene::scaleBigToSmallRepeat(label);
    }
}

LevelSelectLayer::SceneMaker Game663GateSence::levelScene(int level) {
    return routes::hamster(level);
}

void Game663GateSence::iconTouched(int level) {
    if (isLocked(level)) {
        audio().playEffect("ef_error.mp3");
        return;
    }
    openPlayScene(levelScene(level), level, level);
}
