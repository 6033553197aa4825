/*
 * Shows sixteen numbered icons, eight to a page, with a row of page marks. The layer lays out the
 * current page and calls back for each icon's image and label, then for the marks. A page turn
 * makes a new scene through sceneOnPage, with the music flag false so that the track plays on.
 */
#include "select/Game582GateSence.h"

#include "app/Keys.h"
#include "app/Routes.h"
#include "engine/Label.h"

using namespace engine;

namespace {

constexpr Vec2 kGrid[] = {{13, 60}, {38, 60}, {63, 60}, {88, 60},
                          {13, 30}, {38, 30}, {63, 30}, {88, 30}};


}  // namespace

Game582GateSence::Game582GateSence()
    : LevelSelectScene(
          {.background = "game582_gatebg.png",
           .backButton = "btn_fallback2.png",
           .backTransition = Transition::flipX(1),
           .music = "bgmusic_game582_gate.mp3",
           .changeMusic = &isChaneBgMusic,
           .pageKey = prefs::pageNoGame582,
           .levelCount = 16,
           .levelsPerPage = 8,
           .grid = kGrid,
           .iconScale = 0.8f,
           .iconZ = 0,
           .iconSmooth = true,
           .paging = Paging::Wrap,
           .buttons = {"gamebaby_btn_prev.png", "gamebaby_btn_next.png", {7, 10}, {93, 10}},
           .sceneOnPage = [](int page) { return createScene(page, false); },
           .package = "baby"},
          curentPageNo) {}

std::string Game582GateSence::iconImage(int level) const {
    return scene::numbered("game582_gate", level, ".png");
}

// The label is added to the layer, not to the icon, so it needs its own position: level 1 at (13,
// 60) gets its number at (13, 50).
void Game582GateSence::decorateIcon(Sprite*, int level, Vec2 at) {
    auto* label = add(Label::createWithSystemFont(std::to_string(level), "Arial", 40));
    label->setTextColor(colors::white);
    scene::place(label, at.x, at.y - 10, 0.5f);
}

// Marks stand 6 percent apart from 47, so two pages give 47 and 53, centred on 50; another page
// count would need another start.
void Game582GateSence::addPageIcon(int current, int count) {
    for (int i = 1; i <= count; ++i) {
        const char* mark = i == current ? "ball_selected2.png" : "ball.png";
        scene::addSprite(this, mark, 47 + 6.0f * float(i - 1), 10, 0.5f);
    }
}

LevelSelectLayer::SceneMaker Game582GateSence::levelScene(int level) {
    return routes::babyChallenge(level);
}

void Game582GateSence::iconTouched(int level) { openPlayScene(levelScene(level), level, level); }
